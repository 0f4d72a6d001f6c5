#pragma once
// Base of the joints. A joint holds the rigid body on its own object to a connected body (or to the
// world when there is none). The constraint is made in the next physics step once the body exists, with
// the two frames taken from the poses of that moment; settings changed later apply at once.

#include <memory>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Object.h"

namespace fw {

class PhysicsWorld;
class Rigidbody;
namespace detail {
struct JointCore;
}

class Joint : public Component {
public:
    // ---- hooks ----------------------------------------------------------------------------------
    void OnEnable() override;   // the constraint is made in the next physics step
    void OnDisable() override;  // the constraint goes

    // ---- settings -------------------------------------------------------------------------------
    Rigidbody* connectedBody() const;
    void SetConnectedBody(Rigidbody* body);
    // In the object's own space.
    const Vector3& anchor() const { return anchor_; }
    void SetAnchor(const Vector3& a);
    const Vector3& axis() const { return axis_; }
    void SetAxis(const Vector3& a);
    // The rigid body on this object that the joint holds, if any.
    Rigidbody* body() const;
    // A constraint exists in the simulation.
    bool isConnected() const;

    ~Joint() override;

protected:
    Joint();
    // Subclasses call this when a limit, spring or motion changes.
    void SettingsChanged();
    // The frames are taken afresh at the next step (the axes changed).
    void Rebuild();
    virtual Vector3 secondaryAxisForFrame() const { return {0, 1, 0}; }
    // Degrees turned about the frame's axis 0..2 (x, y, z) since the constraint was made; 0 without one.
    float ConstraintAngle(int axis) const;

private:
    friend class PhysicsWorld;
    // Writes the limits, springs and motions onto the constraint.
    virtual void ApplySettings(detail::JointCore& core) const = 0;

    std::unique_ptr<detail::JointCore> core_;
    PhysicsWorld* world_ = nullptr;  // set while registered
    Ref<Rigidbody> connectedBody_;
    Vector3 anchor_{0, 0, 0};
    Vector3 axis_{1, 0, 0};
};

}  // namespace fw
