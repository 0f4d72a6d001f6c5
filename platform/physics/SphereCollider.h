#pragma once
// A ball centred on center(); scaled by the largest axis of the object's scale.

#include "platform/physics/Collider.h"

namespace fw {

class SphereCollider final : public Collider {
public:
    float radius() const { return radius_; }
    void SetRadius(float radius);

private:
    void BuildShape(detail::ColliderCore& core) const override;
    void Rescale(detail::ColliderCore& core) const override;

    float radius_ = 0.5f;
};

}  // namespace fw
