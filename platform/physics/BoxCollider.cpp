/*
 * Turns an edge-length size and the world scale into a Bullet box. BuildShape makes a new shape,
 * while Rescale alters the existing one in place for a new scale, so the Bullet object keeps its
 * shape pointer.
 */
#include "platform/physics/BoxCollider.h"

#include <algorithm>

#include "platform/physics/BulletCore.h"

namespace fw {
namespace {

// Bullet's margin lives inside the box; a thin board gets a thin margin.
float MarginFor(const btVector3& half) { return std::clamp(0.2f * half[half.minAxis()], 1e-4f, 0.04f); }

btVector3 HalfExtents(const Vector3& size, const Vector3& scale) {
    return detail::ToBt(glm::max(glm::abs(size) * scale * 0.5f, Vector3(1e-5f)));
}

}  // namespace

void BoxCollider::SetSize(const Vector3& size) {
    if (size == size_) return;
    size_ = size;
    ShapeChanged();
}

void BoxCollider::BuildShape(detail::ColliderCore& core) const {
    const btVector3 half = HalfExtents(size_, core.scale);
    auto box = std::make_unique<btBoxShape>(half);
    box->setMargin(MarginFor(half));
    core.shape = std::move(box);
}

void BoxCollider::Rescale(detail::ColliderCore& core) const {
    auto* box = static_cast<btBoxShape*>(core.shape.get());
    const btVector3 half = HalfExtents(size_, core.scale);
    const float margin = MarginFor(half);
    box->setMargin(margin);
    // Bullet stores half extents less the margin, and setMargin shifts the stored numbers, so they
    // are written after it. A smallest half extent of 0.1 gets margin 0.02 and stores 0.08.
    box->setImplicitShapeDimensions(half - btVector3(margin, margin, margin));
}

}  // namespace fw
