#pragma once
// Each of the three moves and three turns is locked, limited or free; the turns about x and about y/z
// can be driven back to the starting pose by springs. The frame's x is axis(), its y secondaryAxis().

#include "platform/physics/Joint.h"
#include "platform/physics/JointSettings.h"

namespace fw {

class ConfigurableJoint final : public Joint {
public:
    using Motion = ConfigurableJointMotion;

    const Vector3& secondaryAxis() const { return secondaryAxis_; }
    void SetSecondaryAxis(const Vector3& a);

    Motion xMotion() const { return motion_[0]; }
    Motion yMotion() const { return motion_[1]; }
    Motion zMotion() const { return motion_[2]; }
    Motion angularXMotion() const { return motion_[3]; }
    Motion angularYMotion() const { return motion_[4]; }
    Motion angularZMotion() const { return motion_[5]; }
    void SetXMotion(Motion m) { SetMotion(0, m); }
    void SetYMotion(Motion m) { SetMotion(1, m); }
    void SetZMotion(Motion m) { SetMotion(2, m); }
    void SetAngularXMotion(Motion m) { SetMotion(3, m); }
    void SetAngularYMotion(Motion m) { SetMotion(4, m); }
    void SetAngularZMotion(Motion m) { SetMotion(5, m); }

    // Distance a limited move may go either way.
    const SoftJointLimit& linearLimit() const { return linearLimit_; }
    void SetLinearLimit(const SoftJointLimit& l);
    const SoftJointLimit& lowAngularXLimit() const { return lowAngularXLimit_; }
    void SetLowAngularXLimit(const SoftJointLimit& l);
    const SoftJointLimit& highAngularXLimit() const { return highAngularXLimit_; }
    void SetHighAngularXLimit(const SoftJointLimit& l);
    // Symmetric: −limit..limit (the y turn is kept within 90 degrees).
    const SoftJointLimit& angularYLimit() const { return angularYLimit_; }
    void SetAngularYLimit(const SoftJointLimit& l);
    const SoftJointLimit& angularZLimit() const { return angularZLimit_; }
    void SetAngularZLimit(const SoftJointLimit& l);
    // Spring and damper are applied; maximumForce is kept for callers but not enforced.
    const JointDrive& angularXDrive() const { return angularXDrive_; }
    void SetAngularXDrive(const JointDrive& d);
    const JointDrive& angularYZDrive() const { return angularYZDrive_; }
    void SetAngularYZDrive(const JointDrive& d);

private:
    void SetMotion(int axis, Motion m);
    void ApplySettings(detail::JointCore& core) const override;
    Vector3 secondaryAxisForFrame() const override { return secondaryAxis_; }

    Vector3 secondaryAxis_{0, 1, 0};
    Motion motion_[6] = {Motion::Free, Motion::Free, Motion::Free, Motion::Free, Motion::Free, Motion::Free};
    SoftJointLimit linearLimit_;
    SoftJointLimit lowAngularXLimit_;
    SoftJointLimit highAngularXLimit_;
    SoftJointLimit angularYLimit_;
    SoftJointLimit angularZLimit_;
    JointDrive angularXDrive_;
    JointDrive angularYZDrive_;
};

}  // namespace fw
