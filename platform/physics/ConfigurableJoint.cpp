/*
 * Turns the joint's motions, limits and drives into settings of a six-axis Bullet constraint,
 * where indices 0 to 2 are moves and 3 to 5 are turns. The setters store a value and pass it on
 * through SettingsChanged, which rewrites a live constraint, while a new secondary axis goes
 * through Rebuild because it alters the frames themselves. ApplySettings reads the stored values,
 * so settings made before the constraint exists are kept until it is built.
 */
#include "platform/physics/ConfigurableJoint.h"

#include <algorithm>

#include "platform/physics/BulletCore.h"

namespace fw {

void ConfigurableJoint::SetSecondaryAxis(const Vector3& a) {
    if (a == secondaryAxis_) return;
    secondaryAxis_ = a;
    Rebuild();
}

void ConfigurableJoint::SetMotion(int axis, Motion m) {
    motion_[axis] = m;
    SettingsChanged();
}

void ConfigurableJoint::SetLinearLimit(const SoftJointLimit& l) {
    linearLimit_ = l;
    SettingsChanged();
}
void ConfigurableJoint::SetLowAngularXLimit(const SoftJointLimit& l) {
    lowAngularXLimit_ = l;
    SettingsChanged();
}
void ConfigurableJoint::SetHighAngularXLimit(const SoftJointLimit& l) {
    highAngularXLimit_ = l;
    SettingsChanged();
}
void ConfigurableJoint::SetAngularYLimit(const SoftJointLimit& l) {
    angularYLimit_ = l;
    SettingsChanged();
}
void ConfigurableJoint::SetAngularZLimit(const SoftJointLimit& l) {
    angularZLimit_ = l;
    SettingsChanged();
}
void ConfigurableJoint::SetAngularXDrive(const JointDrive& d) {
    angularXDrive_ = d;
    SettingsChanged();
}
void ConfigurableJoint::SetAngularYZDrive(const JointDrive& d) {
    angularYZDrive_ = d;
    SettingsChanged();
}

void ConfigurableJoint::ApplySettings(detail::JointCore& core) const {
    btGeneric6DofSpring2Constraint& c = *core.constraint;
    auto apply = [&c](int index, Motion m, float lo, float hi, float bounce) {
        switch (m) {
            case Motion::Locked: c.setLimit(index, 0, 0); break;
            // Bullet takes a lower limit above the upper one as no limit, so 1 and -1 leave the
            // axis free.
            case Motion::Free: c.setLimit(index, 1, -1); break;
            case Motion::Limited:
                // Ordered so that swapped limits cannot free the axis: 30 and -10 become -10 and
                // 30.
                c.setLimit(index, std::min(lo, hi), std::max(lo, hi));
                c.setBounce(index, math::Clamp01(bounce));
                break;
        }
    };
    const float reach = std::fabs(linearLimit_.limit);
    for (int i = 0; i < 3; ++i) apply(i, motion_[i], -reach, reach, linearLimit_.bounciness);
    apply(3, motion_[3], lowAngularXLimit_.limit * math::kDeg2Rad, highAngularXLimit_.limit * math::kDeg2Rad,
          lowAngularXLimit_.bounciness);
    // The middle turn of an XYZ order is only unambiguous within 90 degrees, so a limit of 120 is
    // held to 89.
    const float y = std::min(std::fabs(angularYLimit_.limit), 89.0f) * math::kDeg2Rad;
    apply(4, motion_[4], -y, y, angularYLimit_.bounciness);
    const float z = std::fabs(angularZLimit_.limit) * math::kDeg2Rad;
    apply(5, motion_[5], -z, z, angularZLimit_.bounciness);

    auto drive = [&c](int index, const JointDrive& d) {
        const bool on = d.positionSpring > 0 || d.positionDamper > 0;
        c.enableSpring(index, on);
        if (!on) return;
        // Per degree to per radian: a spring of 2 becomes about 114.6.
        c.setStiffness(index, d.positionSpring * math::kRad2Deg);
        c.setDamping(index, d.positionDamper * math::kRad2Deg);
        c.setEquilibriumPoint(index, 0);
    };
    drive(3, angularXDrive_);
    drive(4, angularYZDrive_);
    drive(5, angularYZDrive_);
}

}  // namespace fw
