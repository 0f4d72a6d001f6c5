#pragma once
// A static triangle mesh in the object's space. Casts hit either face; trigger meshes only overlap
// convex shapes.

#include <cstdint>
#include <span>
#include <vector>

#include "platform/physics/Collider.h"

namespace fw {

class MeshCollider final : public Collider {
public:
    // Three indices per triangle; a bad index or a count not divisible by three is refused with a message.
    bool SetMesh(std::span<const Vector3> vertices, std::span<const uint32_t> indices);
    size_t triangleCount() const { return indices_.size() / 3; }

private:
    void BuildShape(detail::ColliderCore& core) const override;
    void Rescale(detail::ColliderCore& core) const override;

    std::vector<Vector3> vertices_;
    std::vector<uint32_t> indices_;
};

}  // namespace fw
