#include "targets/ConfigurableJointData.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/physics/ConfigurableJoint.h"

namespace fw::targets {

Joint* ConfigurableJointData::CreateJoint(GameObject& owner) const {
    return owner.AddComponent<ConfigurableJoint>();
}

void ConfigurableJointData::RestoreData(Joint& joint) const {
    JointData::RestoreData(joint);
    auto* j = dynamic_cast<ConfigurableJoint*>(&joint);
    if (!j) {
        Log::Error("ConfigurableJointData: \"" + joint.gameObject().name() +
                   "\" was given a joint that is not a configurable one");
        return;
    }
    j->SetSecondaryAxis(secondaryAxis);
    j->SetXMotion(xMotion);
    j->SetYMotion(yMotion);
    j->SetZMotion(zMotion);
    j->SetAngularXMotion(angularXMotion);
    j->SetAngularYMotion(angularYMotion);
    j->SetAngularZMotion(angularZMotion);
    j->SetLowAngularXLimit(lowAngularXLimit);
    j->SetHighAngularXLimit(highAngularXLimit);
    j->SetAngularYLimit(angularYLimit);
    j->SetAngularZLimit(angularZLimit);
    j->SetAngularXDrive(angularXDrive);
    j->SetAngularYZDrive(angularYZDrive);
}

void ConfigurableJointData::Save(const Joint& joint) {
    JointData::Save(joint);
    auto* j = dynamic_cast<const ConfigurableJoint*>(&joint);
    if (!j) {
        Log::Error("ConfigurableJointData: \"" + joint.gameObject().name() +
                   "\" was given a joint that is not a configurable one");
        return;
    }
    secondaryAxis = j->secondaryAxis();
    xMotion = j->xMotion();
    yMotion = j->yMotion();
    zMotion = j->zMotion();
    angularXMotion = j->angularXMotion();
    angularYMotion = j->angularYMotion();
    angularZMotion = j->angularZMotion();
    lowAngularXLimit = j->lowAngularXLimit();
    highAngularXLimit = j->highAngularXLimit();
    angularYLimit = j->angularYLimit();
    angularZLimit = j->angularZLimit();
    angularXDrive = j->angularXDrive();
    angularYZDrive = j->angularYZDrive();
}

}  // namespace fw::targets
