#pragma once
// Plain settings of joints: limits, springs, drives and per-axis motion.

#include <cstdint>
#include <limits>

namespace fw {

// Angles in degrees.
struct JointLimits {
    float min = 0;
    float max = 0;
    float bounciness = 0;          // 0..1, kept speed when a limit is hit
    float bounceMinVelocity = 0.2f;
    float contactDistance = 0;
    bool operator==(const JointLimits&) const = default;
};

struct JointSpring {
    float spring = 0;          // torque per degree away from the target
    float damper = 0;
    float targetPosition = 0;  // degrees
    bool operator==(const JointSpring&) const = default;
};

struct SoftJointLimit {
    float limit = 0;  // degrees for angular axes, units for linear ones
    float bounciness = 0;
    float contactDistance = 0;
    bool operator==(const SoftJointLimit&) const = default;
};

struct JointDrive {
    float positionSpring = 0;
    float positionDamper = 0;
    float maximumForce = std::numeric_limits<float>::max();
    bool operator==(const JointDrive&) const = default;
};

enum class ConfigurableJointMotion : int32_t { Locked = 0, Limited = 1, Free = 2 };

}  // namespace fw
