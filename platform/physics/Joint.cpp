/*
 * Keeps a joint registered with the physics world while it is enabled and decides how a change
 * reaches the simulation. A changed body, anchor or axis drops the constraint through Rebuild and
 * leaves needsBuild for the next step, whereas limits and springs are written onto the existing
 * constraint by SettingsChanged.
 */
#include "platform/physics/Joint.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/physics/BulletCore.h"
#include "platform/physics/Rigidbody.h"

namespace fw {

Joint::Joint() : core_(std::make_unique<detail::JointCore>()) {}

Joint::~Joint() {
    if (world_) world_->RemoveJoint(*this);
}

void Joint::OnEnable() { PhysicsWorld::Of(engine()).AddJoint(*this); }

void Joint::OnDisable() {
    if (world_) world_->RemoveJoint(*this);
}

Rigidbody* Joint::connectedBody() const { return connectedBody_.get(); }

Rigidbody* Joint::body() const {
    for (auto& c : gameObject().components()) {
        if (auto* b = dynamic_cast<Rigidbody*>(c.get()); b && b->isActiveAndEnabled()) return b;
    }
    return nullptr;
}

float Joint::ConstraintAngle(int axis) const {
    if (!core_->constraint) return 0.0f;
    // Bullet caches the angles from its last pass, so they are worked out again from the bodies'
    // present poses.
    core_->constraint->calculateTransforms();
    return core_->constraint->getAngle(axis) * math::kRad2Deg;
}

bool Joint::isConnected() const { return core_->constraint != nullptr; }

void Joint::Rebuild() {
    // The world holds a raw pointer to the constraint, so it must let go before reset destroys it.
    if (world_ && core_->constraint) world_->impl().world.removeConstraint(core_->constraint.get());
    core_->constraint.reset();
    core_->needsBuild = true;
}

void Joint::SettingsChanged() {
    if (core_->constraint) ApplySettings(*core_);
}

void Joint::SetConnectedBody(Rigidbody* body) {
    if (connectedBody_.get() == body) return;
    connectedBody_ = body;
    Rebuild();
}

void Joint::SetAnchor(const Vector3& a) {
    if (a == anchor_) return;
    anchor_ = a;
    Rebuild();
}

void Joint::SetAxis(const Vector3& a) {
    if (a == axis_) return;
    axis_ = a;
    Rebuild();
}

}  // namespace fw
