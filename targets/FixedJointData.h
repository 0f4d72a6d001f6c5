#pragma once
// A fixed joint keeps nothing beyond what every joint has.

#include "targets/JointData.h"

namespace fw::targets {

class FixedJointData final : public JointData {
public:
    Joint* CreateJoint(GameObject& owner) const override;
};

}  // namespace fw::targets
