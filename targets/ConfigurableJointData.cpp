/*
 * Carries a configurable joint's settings over the time the joint is gone: Save copies them off a
 * live joint, and the base class's Restore runs CreateJoint and then RestoreData to put them on a
 * new one. Save and RestoreData mirror each other, so a setting added to one belongs in the other
 * too.
 */
#include "targets/ConfigurableJointData.h"

#include "platform/GameObject.h"
#include "platform/physics/ConfigurableJoint.h"

namespace fw::targets {

Joint* ConfigurableJointData::CreateJoint(GameObject& owner) const {
    return owner.AddComponent<ConfigurableJoint>();
}

void ConfigurableJointData::RestoreData(Joint& joint) const {
    JointData::RestoreData(joint);
    // The common part is already written here, so a joint of another kind still receives the
    // record's body, axis and anchor.
    auto* j = As<ConfigurableJoint>(joint, "ConfigurableJointData");
    if (!j) return;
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
    auto* j = As<const ConfigurableJoint>(joint, "ConfigurableJointData");
    // On a mismatch the record ends up mixed: body, axis and anchor from this joint, the rest from
    // before.
    if (!j) return;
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
