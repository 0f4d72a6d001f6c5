/*
 * Extends the common joint record with two optional hinge features, each stored as a switch and
 * its values.
 */
#pragma once
// A hinge's limits and spring.

#include "platform/physics/JointSettings.h"
#include "targets/JointData.h"

namespace fw::targets {

class HingeJointData final : public JointData {
public:
    bool useLimits = false;
    JointLimits limits;
    bool useSpring = false;
    JointSpring spring;

    Joint* CreateJoint(GameObject& owner) const override;
    void RestoreData(Joint& joint) const override;
    void Save(const Joint& joint) override;
};

}  // namespace fw::targets
