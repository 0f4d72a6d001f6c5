/*
 * Builds a Bullet capsule from a radius, an end-to-end height and an axis; the setters report real
 * changes through ShapeChanged, which rebuilds a shape that already exists.
 */
#include "platform/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/BulletCore.h"

namespace fw {

void CapsuleCollider::SetRadius(float radius) {
    if (radius == radius_) return;
    radius_ = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    if (height == height_) return;
    height_ = height;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(Direction d) {
    if (d == direction_) return;
    direction_ = d;
    ShapeChanged();
}

void CapsuleCollider::BuildShape(detail::ColliderCore& core) const {
    const int axis = int(direction_);
    // For Y (1) these are axes 2 and 0. The larger scale wins because a capsule has one radius.
    const float across = std::max(core.scale[(axis + 1) % 3], core.scale[(axis + 2) % 3]);
    const float r = std::max(std::fabs(radius_) * across, 1e-5f);
    // Bullet takes the length between the cap centres: radius 0.5 and height 2 at scale 1 give 1.
    // A height below the diameter gives 0, a ball.
    const float cylinder = std::max(std::fabs(height_) * core.scale[axis] - 2.0f * r, 0.0f);
    switch (direction_) {
        case X: core.shape = std::make_unique<btCapsuleShapeX>(r, cylinder); break;
        case Y: core.shape = std::make_unique<btCapsuleShape>(r, cylinder); break;
        case Z: core.shape = std::make_unique<btCapsuleShapeZ>(r, cylinder); break;
    }
}

}  // namespace fw
