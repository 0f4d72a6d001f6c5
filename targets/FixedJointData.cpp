/*
 * Supplies only the creation step; saving and restoring fall to the base class.
 */
#include "targets/FixedJointData.h"

#include "platform/GameObject.h"
#include "platform/physics/FixedJoint.h"

namespace fw::targets {

Joint* FixedJointData::CreateJoint(GameObject& owner) const { return owner.AddComponent<FixedJoint>(); }

}  // namespace fw::targets
