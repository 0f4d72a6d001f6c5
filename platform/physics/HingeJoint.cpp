/*
 * Locks five axes of the constraint and leaves the turn about x, index 3, to the limits and
 * spring. The setters store their value and call SettingsChanged, so a live constraint is
 * rewritten at once and a later one starts from the stored values.
 */
#include "platform/physics/HingeJoint.h"

#include "platform/physics/BulletCore.h"

namespace fw {

void HingeJoint::SetUseLimits(bool use) {
    useLimits_ = use;
    SettingsChanged();
}
void HingeJoint::SetLimits(const JointLimits& limits) {
    limits_ = limits;
    SettingsChanged();
}
void HingeJoint::SetUseSpring(bool use) {
    useSpring_ = use;
    SettingsChanged();
}
void HingeJoint::SetSpring(const JointSpring& spring) {
    spring_ = spring;
    SettingsChanged();
}

float HingeJoint::angle() const { return ConstraintAngle(0); }

void HingeJoint::ApplySettings(detail::JointCore& core) const {
    btGeneric6DofSpring2Constraint& c = *core.constraint;
    for (int i : {0, 1, 2, 4, 5}) c.setLimit(i, 0, 0);
    if (useLimits_) {
        c.setLimit(3, limits_.min * math::kDeg2Rad, limits_.max * math::kDeg2Rad);
        c.setBounce(3, math::Clamp01(limits_.bounciness));
    } else {
        c.setLimit(3, 1, -1);  // free
    }
    c.enableSpring(3, useSpring_);
    if (useSpring_) {
        // Per degree to per radian: a spring of 1 becomes about 57.3.
        c.setStiffness(3, spring_.spring * math::kRad2Deg);
        c.setDamping(3, spring_.damper * math::kRad2Deg);
        c.setEquilibriumPoint(3, spring_.targetPosition * math::kDeg2Rad);
    }
}

}  // namespace fw
