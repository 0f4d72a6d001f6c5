/*
 * Removes and re-adds an object's rigid body and joints on request. The request methods only set
 * the wanted state; FixedUpdate compares it with the actual state, saves or restores through the
 * records, and sets a flag that Update turns into an event. Two opposite requests before the same
 * physics step therefore cancel out. Awake must run first, because the records it makes decide
 * which components can come back.
 */
#include "targets/PhysicsToggler.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/physics/ConfigurableJoint.h"
#include "platform/physics/FixedJoint.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/Rigidbody.h"

namespace fw::targets {

void PhysicsToggler::Awake() {
    rigidBody_ = GetComponent<Rigidbody>();
    hingeJoint_ = GetComponent<HingeJoint>();
    configurableJoint_ = GetComponent<ConfigurableJoint>();
    fixedJoint_ = GetComponent<FixedJoint>();
    // A record is made only for a component found here, and restoring tests the record, so no kind
    // of component is added that the object did not have.
    if (rigidBody_) rigidbodyData_ = std::make_unique<RigidbodyData>();
    if (hingeJoint_) hingeJointData_ = std::make_unique<HingeJointData>();
    if (configurableJoint_) configurableJointData_ = std::make_unique<ConfigurableJointData>();
    if (fixedJoint_) fixedJointData_ = std::make_unique<FixedJointData>();
}

// Destruction waits for the end of the frame; switching the component off first takes it out of the
// simulation at once, so a body restored in a later step of the same frame is the only one acting.
void PhysicsToggler::RemoveNow(Component* c) {
    c->SetEnabled(false);
    engine().Destroy(c);
}

void PhysicsToggler::FixedUpdate() {
    GameObject& owner = gameObject();
    // Bodies return ahead of the joints, since a joint acts on the rigid body of its object.
    if (shouldRigidbodiesBeEnabled_ && !areRigidboidesEnabled_) {
        if (rigidbodyData_) rigidBody_ = rigidbodyData_->Restore(owner);
        areRigidboidesEnabled_ = true;
        haveRigidbodiesBeenEnabledLastPhysicsStep_ = true;
    }

    if (shouldJointsBeEnabled_ != areJointsEnabled_) {
        if (shouldJointsBeEnabled_) {
            if (hingeJointData_) hingeJoint_ = static_cast<HingeJoint*>(hingeJointData_->Restore(owner));
            if (configurableJointData_) {
                configurableJoint_ = static_cast<ConfigurableJoint*>(configurableJointData_->Restore(owner));
            }
            if (fixedJointData_) fixedJoint_ = static_cast<FixedJoint*>(fixedJointData_->Restore(owner));
            areJointsEnabled_ = true;
            haveJointsBeenEnabledLastPhysicsStep_ = true;
        } else {
            // A remembered joint always has its record: both come from creation or from a restore.
            if (HingeJoint* j = hingeJoint_.get()) {
                // Settings are read while the joint is still in use; after RemoveNow it is
                // switched off and due for destruction.
                hingeJointData_->Save(*j);
                RemoveNow(j);
            }
            if (ConfigurableJoint* j = configurableJoint_.get()) {
                configurableJointData_->Save(*j);
                RemoveNow(j);
            }
            if (FixedJoint* j = fixedJoint_.get()) {
                fixedJointData_->Save(*j);
                RemoveNow(j);
            }
            areJointsEnabled_ = false;
            haveJointsBeenDisabledLastPhysicsStep_ = true;
        }
    }

    // Runs after the joint block, so when both are switched off in one step the joints go before
    // the body they hang on.
    if (!shouldRigidbodiesBeEnabled_ && areRigidboidesEnabled_) {
        if (Rigidbody* b = rigidBody_.get()) {
            rigidbodyData_->Save(*b);
            RemoveNow(b);
        }
        areRigidboidesEnabled_ = false;
        haveRigidbodiesBeenDisabledLastPhysicsStep_ = true;
    }
}

// Each flag is cleared before its event is raised, so a switch is announced once. Several physics
// steps may pass before a frame; repeated switches of one kind then give a single event.
void PhysicsToggler::Update() {
    if (haveJointsBeenEnabledLastPhysicsStep_) {
        haveJointsBeenEnabledLastPhysicsStep_ = false;
        OnJointsEnabled.Raise(*this);
    }
    if (haveJointsBeenDisabledLastPhysicsStep_) {
        haveJointsBeenDisabledLastPhysicsStep_ = false;
        OnJointsDisabled.Raise(*this);
    }
    if (haveRigidbodiesBeenEnabledLastPhysicsStep_) {
        haveRigidbodiesBeenEnabledLastPhysicsStep_ = false;
        OnRigidbodiesEnabled.Raise(*this);
    }
    if (haveRigidbodiesBeenDisabledLastPhysicsStep_) {
        haveRigidbodiesBeenDisabledLastPhysicsStep_ = false;
        OnRigidbodiesDisabled.Raise(*this);
    }
}

}  // namespace fw::targets
