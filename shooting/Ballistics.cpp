/*
 * Solves drag-free trajectories in closed form and builds aiming for moving targets and wind on
 * top of that solution. The elevation gives a launch direction, the direction gives a flight time,
 * and the prediction repeats both until target and shot meet. An unreachable point travels through
 * these steps as kOutOfReach, then as a zero direction, then as a flight time of 0.
 */
#include "shooting/Ballistics.h"

#include <cmath>
#include <string>

#include "platform/Log.h"

namespace fw::shooting {

float Ballistics::ComputeVerticalShootAngleInRad(const Vector3& shooter, const Vector3& target, float initialSpeed,
                                                 float gravity) {
    const float x = math::Magnitude(math::Horizontal(target - shooter));
    const float y = target.y - shooter.y;
    const float v2 = initialSpeed * initialSpeed;
    const float g = gravity;
    // This is the discriminant of the quadratic for the tangent of the elevation; below zero no
    // angle reaches. With speed 20, gravity 10, a distance of 30 and equal height it is 160000 -
    // 90000 = 70000, and the roots are about 65.7 and 24.3 degrees, of which 24.3 is returned. At
    // a distance of 40 it is 0 and both roots are 45 degrees.
    const float q = v2 * v2 - g * (2.0f * y * v2 + g * x * x);
    if (q < 0.0f) return kOutOfReach;
    if (x == 0.0f) {
        // Straight up or down: the limit of both roots; nothing to aim at when on the spot.
        return y > 0.0f ? 0.5f * math::kPi : (y < 0.0f ? -0.5f * math::kPi : 0.0f);
    }
    if (g == 0.0f) return std::atan2(y, x);  // no pull: the straight line (the limit of the flat root)
    const float r = std::sqrt(q);
    const float a1 = std::atan((v2 + r) / (g * x));
    const float a2 = std::atan((v2 - r) / (g * x));
    // The flatter of the two trajectories.
    return std::fabs(a1) < std::fabs(a2) ? a1 : a2;
}

Vector3 Ballistics::ComputeDirectionForStaticTarget(const Vector3& ownPosition, const Vector3& targetPos,
                                                    float releaseSpeed, float gravity) {
    const float angle = ComputeVerticalShootAngleInRad(ownPosition, targetPos, releaseSpeed, gravity);
    if (angle == kOutOfReach) return math::kZero;
    const Vector3 h = math::Horizontal(targetPos - ownPosition);
    const Vector3 axis = math::Normalized(math::Cross(h, math::kUp));
    if (axis == math::kZero) return math::kZero;  // no heading towards a point straight above or below
    // About h × up a positive angle raises the direction.
    return math::Normalized(math::RotateAround(h, axis, angle * kRad2Deg));
}

float Ballistics::flightTimeFromTo(const Vector3& ownPosition, const Vector3& targetPosition, float releaseSpeed,
                                   float gravity) {
    const Vector3 d = ComputeDirectionForStaticTarget(ownPosition, targetPosition, releaseSpeed, gravity);
    if (d == math::kZero) return 0.0f;
    // The angle carries no sign, but the cosine is the same for a rising and a falling launch, so
    // the horizontal speed comes out right for both.
    const float elevationDeg = math::Angle(d, math::Horizontal(d));
    const float distance = math::Magnitude(math::Horizontal(targetPosition - ownPosition));
    return distance / (std::cos(elevationDeg * math::kDeg2Rad) * releaseSpeed);
}

float Ballistics::ComputeDuration(const Vector3& ownPos, const Vector3& targetPos, const Vector3& direction,
                                  float releaseSpeed) {
    // The length of the horizontal part serves as the cosine of the elevation, so the direction
    // must have unit length. For (0.6, 0.8, 0) at speed 50 it gives 30 units per second, and 90
    // units take 3 seconds.
    const float horizontalSpeed = math::Magnitude(math::Horizontal(direction)) * releaseSpeed;
    // A zero (unreachable) or vertical direction never covers the distance; answer 0 as the
    // other flight time does rather than an infinity.
    if (!(std::fabs(horizontalSpeed) > math::kEpsilon)) return 0.0f;
    return math::Distance(math::Horizontal(targetPos), math::Horizontal(ownPos)) / horizontalSpeed;
}

Vector3 Ballistics::PredictTargetPos(const Vector3& ownPosition, const Vector3& currentTargetPosition,
                                     const Vector3& previousTargetPosition, float releaseSpeed, float diffTime,
                                     float gravity) {
    Vector3 velocity = math::kZero;
    if (diffTime > 0.0f && std::isfinite(diffTime)) {
        velocity = (currentTargetPosition - previousTargetPosition) * (1.0f / diffTime);
    } else {
        Log::Warning("Ballistics: samples " + std::to_string(diffTime) +
                     " s apart give no velocity; aiming at the target where it is");
    }
    float t = 0.0f;
    Vector3 p2 = currentTargetPosition;
    // Each pass flies to the predicted point, moves the target by that time and flies again.
    // Without gravity, at speed 50, a target 100 away and receding at 10 gives times of 2 and 2.4,
    // then 2.48 and 2.496, closing in on 2.5. A target out of reach where it stands gives 0 twice
    // and ends the search there.
    for (int pass = 0; pass < kMaxPredictionPasses; ++pass) {
        const Vector3 p1 = TargetPositionAtTime(t, currentTargetPosition, velocity);
        const float t1 = flightTimeFromTo(ownPosition, p1, releaseSpeed, gravity);
        p2 = TargetPositionAtTime(t1, currentTargetPosition, velocity);
        t = flightTimeFromTo(ownPosition, p2, releaseSpeed, gravity);
        if (std::fabs(t1 - t) <= kPredictionTolerance) break;
    }
    return p2;
}

Vector3 Ballistics::ComputeDirectionForMovingTarget(const Vector3& ownPosition, const Vector3& currentTargetPosition,
                                                    const Vector3& previousTargetPosition, float releaseSpeed,
                                                    float diffTime, float gravity) {
    const Vector3 p =
        PredictTargetPos(ownPosition, currentTargetPosition, previousTargetPosition, releaseSpeed, diffTime, gravity);
    return ComputeDirectionForStaticTarget(ownPosition, p, releaseSpeed, gravity);
}

Vector3 Ballistics::ComputeDirectionForMovingTargetWithWind(const Vector3& ownPosition,
                                                            const Vector3& currentTargetPosition,
                                                            const Vector3& previousTargetPosition, float releaseSpeed,
                                                            float diffTime, const Vector3& wind, float gravity) {
    const Vector3 p =
        PredictTargetPos(ownPosition, currentTargetPosition, previousTargetPosition, releaseSpeed, diffTime, gravity);
    const Vector3 d = ComputeDirectionForStaticTarget(ownPosition, p, releaseSpeed, gravity);
    const float duration = ComputeDuration(ownPosition, p, d, releaseSpeed);
    // The wind counts as a constant sideways velocity over the whole flight. A wind of 5 across a
    // 2 second shot at 100 units drifts it by 10, so theta is about 5.7 degrees. Out of reach, d
    // and the duration are zero, and so is the result.
    const Vector3 drift = wind * duration;
    const Vector3 u = p - ownPosition;
    const Vector3 w = u + drift;
    const float theta = math::Angle(u, w);
    // Turn against the drift.
    const float turn = math::Cross(u, w).y >= 0.0f ? -theta : theta;
    return math::RotateAround(d, math::kUp, turn);
}

}  // namespace fw::shooting
