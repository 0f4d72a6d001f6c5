/*
 * Gives Bullet a sphere whose radius combines the collider's own radius with the object's scale,
 * resizing the existing shape when only the scale changes.
 */
#include "platform/physics/SphereCollider.h"

#include <cmath>

#include "platform/physics/BulletCore.h"

namespace fw {
namespace {
float ScaledRadius(float r, const Vector3& scale) {
    // Radius 0.5 under scale (1, 3, 2) gives 1.5; the floor keeps a zero radius from producing an
    // empty sphere.
    return std::max(std::fabs(r) * std::max({scale.x, scale.y, scale.z}), 1e-5f);
}
}  // namespace

void SphereCollider::SetRadius(float radius) {
    if (radius == radius_) return;
    radius_ = radius;
    ShapeChanged();
}

void SphereCollider::BuildShape(detail::ColliderCore& core) const {
    core.shape = std::make_unique<btSphereShape>(ScaledRadius(radius_, core.scale));
}

void SphereCollider::Rescale(detail::ColliderCore& core) const {
    static_cast<btSphereShape*>(core.shape.get())->setUnscaledRadius(ScaledRadius(radius_, core.scale));
}

}  // namespace fw
