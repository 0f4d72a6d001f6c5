#pragma once
// Base of the collision shapes. An enabled collider on an active object is seen by casts (unless it is
// a trigger) and by trigger volumes; its object's layer decides which cast masks include it.

#include <memory>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/physics/Bounds.h"

namespace fw {

class PhysicsWorld;
class Rigidbody;
namespace detail {
struct ColliderCore;
}

class Collider : public Component {
public:
    // ---- hooks ----------------------------------------------------------------------------------
    void OnEnable() override;   // joins the physics world
    void OnDisable() override;  // leaves it

    // ---- operations -----------------------------------------------------------------------------
    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);
    // Offset of the shape from the object's origin, in the object's own (scaled) space.
    const Vector3& center() const { return center_; }
    void SetCenter(const Vector3& c);
    // The world box around the shape; empty at the object's position while the collider is off.
    Bounds bounds() const;
    Vector3 ClosestPointOnBounds(const Vector3& p) const { return bounds().ClosestPoint(p); }
    // The rigid body on this object or the nearest ancestor, if any.
    Rigidbody* attachedRigidbody() const;

    ~Collider() override;

protected:
    Collider();
    // Subclasses call this when their dimensions change.
    void ShapeChanged();

private:
    friend class PhysicsWorld;
    friend class Rigidbody;
    friend struct detail::ColliderCore;

    // Builds core's shape for core's scale (the object's world scale, signs dropped).
    virtual void BuildShape(detail::ColliderCore& core) const = 0;
    // Fits the present shape to a new scale; by default it is built afresh.
    virtual void Rescale(detail::ColliderCore& core) const { BuildShape(core); }
    // Where the shape's own origin sits in the object's space, before scale.
    virtual Vector3 shapeOrigin() const { return center_; }
    detail::ColliderCore& core() const;

    mutable std::unique_ptr<detail::ColliderCore> core_;
    PhysicsWorld* world_ = nullptr;  // set while registered
    Vector3 center_{0, 0, 0};
    bool isTrigger_ = false;
};

}  // namespace fw
