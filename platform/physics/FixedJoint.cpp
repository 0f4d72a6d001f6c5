/*
 * Locks all six axes by giving each equal limits of zero.
 */
#include "platform/physics/FixedJoint.h"

#include "platform/physics/BulletCore.h"

namespace fw {

void FixedJoint::ApplySettings(detail::JointCore& core) const {
    for (int i = 0; i < 6; ++i) core.constraint->setLimit(i, 0, 0);
}

}  // namespace fw
