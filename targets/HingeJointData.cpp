/*
 * Keeps a hinge's limits and spring while the joint is gone; Save and RestoreData mirror each
 * other, each running the base class's part first.
 */
#include "targets/HingeJointData.h"

#include "platform/GameObject.h"
#include "platform/physics/HingeJoint.h"

namespace fw::targets {

Joint* HingeJointData::CreateJoint(GameObject& owner) const { return owner.AddComponent<HingeJoint>(); }

void HingeJointData::RestoreData(Joint& joint) const {
    JointData::RestoreData(joint);
    auto* hinge = As<HingeJoint>(joint, "HingeJointData");
    if (!hinge) return;
    // The switches travel with their values, so limits or a spring that are switched off still
    // keep their numbers.
    hinge->SetUseLimits(useLimits);
    hinge->SetLimits(limits);
    hinge->SetUseSpring(useSpring);
    hinge->SetSpring(spring);
}

void HingeJointData::Save(const Joint& joint) {
    JointData::Save(joint);
    auto* hinge = As<const HingeJoint>(joint, "HingeJointData");
    if (!hinge) return;
    useLimits = hinge->useLimits();
    limits = hinge->limits();
    useSpring = hinge->useSpring();
    spring = hinge->spring();
}

}  // namespace fw::targets
