#pragma once
// Switches the physics of one object off and on without losing its settings: switching off keeps the
// rigid body's and the joints' settings in snapshot records and removes those components; switching on
// adds fresh ones with the kept settings. Requests take effect in the next physics step and are
// announced in the frame after. Scenes wire the requests to their own events.

#include <memory>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Object.h"
#include "targets/ConfigurableJointData.h"
#include "targets/FixedJointData.h"
#include "targets/HingeJointData.h"
#include "targets/RigidbodyData.h"

namespace fw {
class ConfigurableJoint;
class FixedJoint;
class HingeJoint;
class Rigidbody;
}  // namespace fw

namespace fw::targets {

class PhysicsToggler : public Component {
public:
    // ---- hooks ----------------------------------------------------------------------------------
    void Awake() override;        // finds the body and joints; an empty record for each one found
    void FixedUpdate() override;  // carries out the requests: bodies back before joints, joints off before bodies
    void Update() override;       // announces what the physics steps switched

    // ---- requests -------------------------------------------------------------------------------
    void EnableRigidbodies() { shouldRigidbodiesBeEnabled_ = true; }
    void DisableRigidbodies() { shouldRigidbodiesBeEnabled_ = false; }
    void EnableJoints() { shouldJointsBeEnabled_ = true; }
    void DisableJoints() { shouldJointsBeEnabled_ = false; }

    // ---- state ----------------------------------------------------------------------------------
    bool areRigidboidesEnabled() const { return areRigidboidesEnabled_; }
    bool areJointsEnabled() const { return areJointsEnabled_; }
    bool shouldRigidbodiesBeEnabled() const { return shouldRigidbodiesBeEnabled_; }
    bool shouldJointsBeEnabled() const { return shouldJointsBeEnabled_; }
    Rigidbody* rigidBody() const { return rigidBody_.get(); }
    HingeJoint* hingeJoint() const { return hingeJoint_.get(); }
    ConfigurableJoint* configurableJoint() const { return configurableJoint_.get(); }
    FixedJoint* fixedJoint() const { return fixedJoint_.get(); }
    const RigidbodyData* rigidbodyData() const { return rigidbodyData_.get(); }
    const HingeJointData* hingeJointData() const { return hingeJointData_.get(); }
    const ConfigurableJointData* configurableJointData() const { return configurableJointData_.get(); }
    const FixedJointData* fixedJointData() const { return fixedJointData_.get(); }

    Event<PhysicsToggler&> OnJointsEnabled;
    Event<PhysicsToggler&> OnJointsDisabled;
    Event<PhysicsToggler&> OnRigidbodiesEnabled;
    Event<PhysicsToggler&> OnRigidbodiesDisabled;

private:
    void RemoveNow(Component* c);

    Ref<Rigidbody> rigidBody_;
    Ref<HingeJoint> hingeJoint_;
    Ref<ConfigurableJoint> configurableJoint_;
    Ref<FixedJoint> fixedJoint_;
    bool areRigidboidesEnabled_ = true;
    bool areJointsEnabled_ = true;
    bool shouldRigidbodiesBeEnabled_ = true;
    bool shouldJointsBeEnabled_ = true;
    bool haveJointsBeenEnabledLastPhysicsStep_ = false;     // switched and not yet announced
    bool haveJointsBeenDisabledLastPhysicsStep_ = false;
    bool haveRigidbodiesBeenEnabledLastPhysicsStep_ = false;
    bool haveRigidbodiesBeenDisabledLastPhysicsStep_ = false;
    std::unique_ptr<RigidbodyData> rigidbodyData_;            // one per component found at creation
    std::unique_ptr<HingeJointData> hingeJointData_;
    std::unique_ptr<ConfigurableJointData> configurableJointData_;
    std::unique_ptr<FixedJointData> fixedJointData_;
};

}  // namespace fw::targets
