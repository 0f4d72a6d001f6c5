#pragma once
// A capsule along one axis of the object: a cylinder with half-ball caps.

#include "platform/physics/Collider.h"

namespace fw {

class CapsuleCollider final : public Collider {
public:
    enum Direction { X = 0, Y = 1, Z = 2 };

    float radius() const { return radius_; }
    void SetRadius(float radius);
    // End to end, caps included; never less than the diameter.
    float height() const { return height_; }
    void SetHeight(float height);
    Direction direction() const { return direction_; }
    void SetDirection(Direction d);

private:
    void BuildShape(detail::ColliderCore& core) const override;

    float radius_ = 0.5f;
    float height_ = 2.0f;
    Direction direction_ = Y;
};

}  // namespace fw
