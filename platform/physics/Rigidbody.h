#pragma once
// A simulated body. Dynamic bodies are moved by the physics step and write their pose back to the
// object; kinematic ones are moved by the game (MovePosition, MoveRotation or the transform) and push
// dynamic ones. The colliders on the body's own object give its shape; colliders of its descendants
// move with it but never collide with it.

#include <memory>

#include "platform/Component.h"
#include "platform/Math.h"

namespace fw {

class PhysicsWorld;
namespace detail {
struct BodyCore;
}

class Rigidbody final : public Component {
public:
    // ---- hooks ----------------------------------------------------------------------------------
    void OnEnable() override;   // joins the simulation at the object's pose
    void OnDisable() override;  // leaves it, with the joints that hold it

    // ---- settings -------------------------------------------------------------------------------
    float mass() const { return mass_; }
    void SetMass(float mass);                 // kilograms, above zero
    float drag() const { return drag_; }
    void SetDrag(float drag);                 // linear velocity lost per second, 0 = none
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool use);
    bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool kinematic);
    // Relative to the object's origin, along its rotated axes, in world units.
    const Vector3& centerOfMass() const { return centerOfMass_; }
    void SetCenterOfMass(const Vector3& c);

    // ---- motion ---------------------------------------------------------------------------------
    Vector3 velocity() const;
    void SetVelocity(const Vector3& v);
    Vector3 angularVelocity() const;         // radians per second about world axes
    void SetAngularVelocity(const Vector3& w);
    void AddForce(const Vector3& force);     // newtons, for the next step
    // Where the body is to be at the end of the next physics step (world space).
    void MovePosition(const Vector3& p);
    void MoveRotation(const Quaternion& q);
    Vector3 position() const;
    Quaternion rotation() const;

    Rigidbody();
    ~Rigidbody() override;

private:
    friend class PhysicsWorld;
    friend class Joint;
    detail::BodyCore& core() const;
    void ApplyMass();

    mutable std::unique_ptr<detail::BodyCore> core_;
    PhysicsWorld* world_ = nullptr;  // set while registered
    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    Vector3 centerOfMass_{0, 0, 0};
};

}  // namespace fw
