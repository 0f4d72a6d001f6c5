#pragma once
// Aiming answers for a projectile launched at a fixed speed under constant downward gravity and no
// drag: the elevation that passes through a point, the launch direction, the flight time, and where
// a target moving at constant velocity will be met. Every function is pure.
//
// Gravity is the positive magnitude of the downward pull. It is the same on every range, so each
// function takes it as a last argument defaulting to kGravity; the level catalogue hands its own
// value in where it has one.

#include "platform/Math.h"

namespace fw::shooting {

class Ballistics {
public:
    static constexpr float kGravity = 12.262501f;      // units per second squared, downwards
    static constexpr float kOutOfReach = 1000.0f;     // elevation returned when no angle reaches
    static constexpr float kRad2Deg = 57.29578f;      // degrees per radian
    static constexpr int kMaxPredictionPasses = 100;  // passes of the meeting-point search
    static constexpr float kPredictionTolerance = 1e-5f;  // seconds; the search stops below this

    Ballistics() = delete;

    // The flat launch elevation in radians from shooter through target, or kOutOfReach.
    static float ComputeVerticalShootAngleInRad(const Vector3& shooter, const Vector3& target, float initialSpeed,
                                                float gravity = kGravity);
    // The unit launch direction that passes through targetPos, or zero when it is out of reach
    // (or straight above or below, where no heading exists).
    static Vector3 ComputeDirectionForStaticTarget(const Vector3& ownPosition, const Vector3& targetPos,
                                                   float releaseSpeed, float gravity = kGravity);
    // Seconds of flight to targetPosition; 0 when it is out of reach.
    static float flightTimeFromTo(const Vector3& ownPosition, const Vector3& targetPosition, float releaseSpeed,
                                  float gravity = kGravity);
    // Seconds of flight to targetPos along a unit launch direction: horizontal distance over
    // horizontal speed; 0 for a direction without horizontal part.
    static float ComputeDuration(const Vector3& ownPos, const Vector3& targetPos, const Vector3& direction,
                                 float releaseSpeed);
    static Vector3 TargetPositionAtTime(float time, const Vector3& currentTargetPosition,
                                        const Vector3& targetVelocity) {
        return currentTargetPosition + targetVelocity * time;
    }
    // Where a target seen at previousTargetPosition and, diffTime seconds later, at
    // currentTargetPosition will be met by a shot released now.
    static Vector3 PredictTargetPos(const Vector3& ownPosition, const Vector3& currentTargetPosition,
                                    const Vector3& previousTargetPosition, float releaseSpeed, float diffTime,
                                    float gravity = kGravity);
    static Vector3 ComputeDirectionForMovingTarget(const Vector3& ownPosition, const Vector3& currentTargetPosition,
                                                   const Vector3& previousTargetPosition, float releaseSpeed,
                                                   float diffTime, float gravity = kGravity);
    // The leading direction turned about the vertical against the drift the wind adds in flight.
    static Vector3 ComputeDirectionForMovingTargetWithWind(const Vector3& ownPosition,
                                                           const Vector3& currentTargetPosition,
                                                           const Vector3& previousTargetPosition, float releaseSpeed,
                                                           float diffTime, const Vector3& wind,
                                                           float gravity = kGravity);
};

}  // namespace fw::shooting
