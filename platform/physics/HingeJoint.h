#pragma once
// Turns about one axis through the anchor, optionally between limits and pulled by a spring.

#include "platform/physics/Joint.h"
#include "platform/physics/JointSettings.h"

namespace fw {

class HingeJoint final : public Joint {
public:
    bool useLimits() const { return useLimits_; }
    void SetUseLimits(bool use);
    const JointLimits& limits() const { return limits_; }
    void SetLimits(const JointLimits& limits);
    bool useSpring() const { return useSpring_; }
    void SetUseSpring(bool use);
    const JointSpring& spring() const { return spring_; }
    void SetSpring(const JointSpring& spring);
    // Degrees about the axis from the pose the joint was made in.
    float angle() const;

private:
    void ApplySettings(detail::JointCore& core) const override;

    bool useLimits_ = false;
    JointLimits limits_;
    bool useSpring_ = false;
    JointSpring spring_;
};

}  // namespace fw
