/*
 * Keeps a body's settings in plain members and its live Bullet state in a core created on demand.
 * The setters store a value and mark the core as out of date, while velocity and force calls act
 * on the Bullet body directly.
 */
#include "platform/physics/Rigidbody.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/physics/BulletCore.h"

namespace fw {

Rigidbody::Rigidbody() = default;

Rigidbody::~Rigidbody() {
    if (world_) world_->RemoveBody(*this);
}

detail::BodyCore& Rigidbody::core() const {
    // Getters come through here too, so merely reading a velocity can create the core; that is why
    // core_ is mutable.
    if (!core_) core_ = std::make_unique<detail::BodyCore>();
    return *core_;
}

void Rigidbody::OnEnable() { PhysicsWorld::Of(engine()).AddBody(*this); }

void Rigidbody::OnDisable() {
    if (world_) world_->RemoveBody(*this);
}

// Mass, drag, gravity and the kinematic flag take effect when the body is rebuilt before the next step.
void Rigidbody::ApplyMass() {
    if (core_) core_->shapeDirty = true;
}

void Rigidbody::SetMass(float mass) {
    // Bullet treats zero mass as a static body, so zero and negative values are raised to 1e-6.
    mass_ = std::max(mass, 1e-6f);
    ApplyMass();
}
void Rigidbody::SetDrag(float drag) {
    drag_ = std::max(drag, 0.0f);
    ApplyMass();
}
void Rigidbody::SetAngularDrag(float drag) {
    angularDrag_ = std::max(drag, 0.0f);
    ApplyMass();
}
void Rigidbody::SetUseGravity(bool use) {
    useGravity_ = use;
    ApplyMass();
}
void Rigidbody::SetIsKinematic(bool kinematic) {
    isKinematic_ = kinematic;
    ApplyMass();
}
void Rigidbody::SetCenterOfMass(const Vector3& c) {
    centerOfMass_ = c;
    ApplyMass();
}

Vector3 Rigidbody::velocity() const { return detail::FromBt(core().body.getLinearVelocity()); }
void Rigidbody::SetVelocity(const Vector3& v) {
    core().body.setLinearVelocity(detail::ToBt(v));
    // Bullet does not move a sleeping body, so without waking it the new velocity would have no
    // effect.
    core().body.activate(true);
}
Vector3 Rigidbody::angularVelocity() const { return detail::FromBt(core().body.getAngularVelocity()); }
void Rigidbody::SetAngularVelocity(const Vector3& w) {
    core().body.setAngularVelocity(detail::ToBt(w));
    core().body.activate(true);
}
void Rigidbody::AddForce(const Vector3& force) {
    // Forces accumulate: two calls before a step act as their sum, through the centre of mass and
    // so without torque.
    core().body.applyCentralForce(detail::ToBt(force));
    core().body.activate(true);
}

void Rigidbody::MovePosition(const Vector3& p) {
    // Only records the target; a second call before the step replaces the first.
    core().hasMovePosition = true;
    core().movePosition = p;
}
void Rigidbody::MoveRotation(const Quaternion& q) {
    core().hasMoveRotation = true;
    core().moveRotation = glm::normalize(q);
}

Vector3 Rigidbody::position() const { return transform().position(); }
Quaternion Rigidbody::rotation() const { return transform().rotation(); }

}  // namespace fw
