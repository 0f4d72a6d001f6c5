/*
 * Copies triangle data and builds a Bullet tree shape over it, wrapped in a second shape that
 * carries the scale. SetMesh checks every index before touching the stored arrays, so a refused
 * mesh leaves the old one in place. The Bullet objects read those arrays directly, which ties
 * their lifetime to the vectors.
 */
#include "platform/physics/MeshCollider.h"

#include <string>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/physics/BulletCore.h"

namespace fw {

bool MeshCollider::SetMesh(std::span<const Vector3> vertices, std::span<const uint32_t> indices) {
    if (indices.size() % 3 != 0) {
        Log::Error("MeshCollider on \"" + gameObject().name() + "\": " + std::to_string(indices.size()) +
                   " indices do not make whole triangles; the mesh was not changed");
        return false;
    }
    for (uint32_t i : indices) {
        // The second test matters because Bullet reads the indices as signed ints.
        if (i >= vertices.size() || i > uint32_t(INT32_MAX)) {
            Log::Error("MeshCollider on \"" + gameObject().name() + "\": index " + std::to_string(i) +
                       " is past the " + std::to_string(vertices.size()) + " vertices; the mesh was not changed");
            return false;
        }
    }
    // The old arrays stay alive until the shape that reads them is gone.
    auto oldVertices = std::move(vertices_);
    auto oldIndices = std::move(indices_);
    vertices_.assign(vertices.begin(), vertices.end());
    indices_.assign(indices.begin(), indices.end());
    ShapeChanged();
    return true;
}

void MeshCollider::BuildShape(detail::ColliderCore& core) const {
    // Freed from the outside in: the scaled shape points to the tree, and the tree to the mesh
    // view.
    core.shape.reset();
    core.inner.reset();
    core.mesh.reset();
    if (indices_.empty()) {
        core.shape = std::make_unique<btEmptyShape>();
        return;
    }
    static_assert(sizeof(Vector3) == 3 * sizeof(float));
    // Taking vertices_[0] needs no check here, since SetMesh accepts an index only if its vertex
    // exists.
    core.mesh = std::make_unique<btTriangleIndexVertexArray>(
        int(indices_.size() / 3), reinterpret_cast<int*>(const_cast<uint32_t*>(indices_.data())), int(3 * sizeof(uint32_t)),
        int(vertices_.size()), const_cast<btScalar*>(&vertices_[0].x), int(sizeof(Vector3)));
    auto tree = std::make_unique<btBvhTriangleMeshShape>(core.mesh.get(), true);
    core.shape = std::make_unique<btScaledBvhTriangleMeshShape>(tree.get(), detail::ToBt(core.scale));
    core.inner = std::move(tree);
}

void MeshCollider::Rescale(detail::ColliderCore& core) const {
    if (!core.inner) return;  // empty: nothing to scale
    // Only the wrapper's scale changes; the tree in core.inner stays unscaled and is not rebuilt.
    core.shape->setLocalScaling(detail::ToBt(core.scale));
}

}  // namespace fw
