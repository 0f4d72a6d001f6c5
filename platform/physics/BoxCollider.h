#pragma once
// A box centred on center().

#include "platform/physics/Collider.h"

namespace fw {

class BoxCollider final : public Collider {
public:
    const Vector3& size() const { return size_; }
    void SetSize(const Vector3& size);

private:
    void BuildShape(detail::ColliderCore& core) const override;
    void Rescale(detail::ColliderCore& core) const override;

    Vector3 size_{1, 1, 1};  // edge lengths in the object's space
};

}  // namespace fw
