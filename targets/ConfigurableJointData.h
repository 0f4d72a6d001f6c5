/*
 * Holds copies of a configurable joint's settings, which stay at the defaults below until Save or
 * a caller overwrites them.
 */
#pragma once
// A configurable joint's motions, angular limits and drives.

#include "platform/physics/JointSettings.h"
#include "targets/JointData.h"

namespace fw::targets {

class ConfigurableJointData final : public JointData {
public:
    using Motion = ConfigurableJointMotion;

    Vector3 secondaryAxis{0, 1, 0};
    // With all six motions Free by default, restoring an unfilled record constrains no axis.
    Motion xMotion = Motion::Free;
    Motion yMotion = Motion::Free;
    Motion zMotion = Motion::Free;
    Motion angularXMotion = Motion::Free;
    Motion angularYMotion = Motion::Free;
    Motion angularZMotion = Motion::Free;
    // X has separate low and high limits; Y and Z have one limit each and share a drive.
    SoftJointLimit lowAngularXLimit;
    SoftJointLimit highAngularXLimit;
    SoftJointLimit angularYLimit;
    SoftJointLimit angularZLimit;
    JointDrive angularXDrive;
    JointDrive angularYZDrive;

    Joint* CreateJoint(GameObject& owner) const override;
    void RestoreData(Joint& joint) const override;
    void Save(const Joint& joint) override;
};

}  // namespace fw::targets
