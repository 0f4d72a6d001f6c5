#include "targets/HingeJointData.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/physics/HingeJoint.h"

namespace fw::targets {

Joint* HingeJointData::CreateJoint(GameObject& owner) const { return owner.AddComponent<HingeJoint>(); }

void HingeJointData::RestoreData(Joint& joint) const {
    JointData::RestoreData(joint);
    auto* hinge = dynamic_cast<HingeJoint*>(&joint);
    if (!hinge) {
        Log::Error("HingeJointData: \"" + joint.gameObject().name() + "\" was given a joint that is not a hinge");
        return;
    }
    hinge->SetUseLimits(useLimits);
    hinge->SetLimits(limits);
    hinge->SetUseSpring(useSpring);
    hinge->SetSpring(spring);
}

void HingeJointData::Save(const Joint& joint) {
    JointData::Save(joint);
    auto* hinge = dynamic_cast<const HingeJoint*>(&joint);
    if (!hinge) {
        Log::Error("HingeJointData: \"" + joint.gameObject().name() + "\" was given a joint that is not a hinge");
        return;
    }
    useLimits = hinge->useLimits();
    limits = hinge->limits();
    useSpring = hinge->useSpring();
    spring = hinge->spring();
}

}  // namespace fw::targets
