/*
 * Checks the aiming mathematics without a scene, as plain functions of positions, speeds and time.
 * The launch direction and the flight time are computed separately, and the tests put both into
 * the flight equation to see that the shot arrives at the point. Moving targets add a prediction
 * from two samples of their position, and wind adds a turn of the finished direction. Where no
 * shot is possible, the answer is a sentinel angle, a zero direction or a zero time, so a caller
 * has to compare before using it.
 */
#include "shooting/Ballistics.h"

#include <gtest/gtest.h>

#include "ExpectVector.h"

#include <cmath>

#include "platform/Log.h"

namespace fw::shooting {
namespace {

constexpr float g = Ballistics::kGravity;

// Where a shot launched from `from` along unit direction d at speed v is after t seconds.
Vector3 Flight(const Vector3& from, const Vector3& d, float v, float t) {
    return from + d * (v * t) - Vector3(0.0f, 0.5f * g * t * t, 0.0f);
}

TEST(Ballistics, LevelTargetTenAwayAtSpeedTwentyTakesTheFlatAngle) {
    const Vector3 own(0, 0, 0), target(10, 0, 0);
    const float angle = Ballistics::ComputeVerticalShootAngleInRad(own, target, 20.0f);
    // q = 20^4 - g^2·10^2 > 0; the flat root of the two.
    const double q = 160000.0 - double(g) * double(g) * 100.0;
    // The minus sign before the root picks the flat trajectory. With gravity near 12.26 the root
    // is about 380.7, so the tangent is 19.3 / 122.6 and the angle 0.156; the plus sign would give
    // the lob at about 1.41.
    const double flat = std::atan((400.0 - std::sqrt(q)) / (double(g) * 10.0));
    EXPECT_NEAR(angle, flat, 1e-5);
    EXPECT_NEAR(angle, 0.156, 5e-4);
    const Vector3 d = Ballistics::ComputeDirectionForStaticTarget(own, target, 20.0f);
    EXPECT_GT(d.y, 0.0f);
    EXPECT_NEAR(math::Magnitude(d), 1.0f, 1e-5f);
    EXPECT_NEAR(d.z, 0.0f, 1e-6f);
    // The direction has unit length, so its y is the sine of the launch angle and ties the two
    // functions together.
    EXPECT_NEAR(std::asin(d.y), angle, 1e-4f);
}

// The direction and the flight time together put the shot on the point: the aiming model and the
// parabola the arrow flies agree.
TEST(Ballistics, DirectionAndFlightTimeLandOnThePoint) {
    struct Case {
        Vector3 own, target;
        float speed;
    };
    const Case cases[] = {
        {{0, 0, 0}, {10, 0, 0}, 20.0f},
        {{0, 1.6f, 0}, {3, 1.0f, 40}, 60.0f},       // ahead, a little lower
        {{5, 2, -3}, {-20, 8, 15}, 30.0f},          // up and behind to the left
        {{0, 10, 0}, {6, 0, 8}, 30.0f},             // well below: aims downwards
        {{0, 0, 0}, {0, 0, 32.0f}, 20.0f},          // near the longest reach v²/g = 32.6
        {{0, 0, 0}, {-70, 2, -70}, 80.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target.z);
        const Vector3 d = Ballistics::ComputeDirectionForStaticTarget(c.own, c.target, c.speed);
        // A zero direction would mean out of reach. The test stops here, since the length and
        // landing checks below would say nothing useful about it.
        ASSERT_NE(d, math::kZero);
        EXPECT_NEAR(math::Magnitude(d), 1.0f, 1e-5f);
        // The flat trajectory, never the lob.
        EXPECT_LT(std::asin(d.y), 0.25f * math::kPi + 1e-4f);
        const float t = Ballistics::flightTimeFromTo(c.own, c.target, c.speed);
        EXPECT_GT(t, 0.0f);
        const float distance = math::Distance(c.own, c.target);
        // The allowed miss grows with the distance, because a small error in the angle moves the
        // landing point further on a long shot: 0.02 at ten units, about 0.2 at a hundred.
        ExpectNear(Flight(c.own, d, c.speed, t), c.target, 2e-3f * distance);
        // Both flight times agree for a reachable point and its direction.
        EXPECT_NEAR(Ballistics::ComputeDuration(c.own, c.target, d, c.speed), t, 1e-4f * t);
    }
}

TEST(Ballistics, ATargetBelowCanNeedADownwardLaunch) {
    // The point lies ten below and ten ahead, at 45 degrees down. Speed 30 needs a launch of about
    // 41 degrees down, slightly above the straight line to make up for the fall.
    const Vector3 own(0, 10, 0), target(10, 0, 0);
    EXPECT_LT(Ballistics::ComputeVerticalShootAngleInRad(own, target, 30.0f), 0.0f);
    EXPECT_LT(Ballistics::ComputeDirectionForStaticTarget(own, target, 30.0f).y, 0.0f);
}

TEST(Ballistics, OutOfReachGivesTheSentinelZeroDirectionAndNoFlightTime) {
    const Vector3 own(0, 0, 0);
    const float reach = 20.0f * 20.0f / g;  // 32.62 on level ground
    // The first point is half a unit beyond the longest level shot and the second far beyond it.
    // The third is near but 40 high, while speed 20 rises to v²/2g, about 16.3.
    const Vector3 cases[] = {{reach + 0.5f, 0, 0}, {0, 0, -100}, {5, 40, 0} /* too high */};
    for (const Vector3& target : cases) {
        SCOPED_TRACE(target.x);
        EXPECT_EQ(Ballistics::ComputeVerticalShootAngleInRad(own, target, 20.0f), Ballistics::kOutOfReach);
        const Vector3 d = Ballistics::ComputeDirectionForStaticTarget(own, target, 20.0f);
        EXPECT_EQ(d, math::kZero);
        EXPECT_EQ(Ballistics::flightTimeFromTo(own, target, 20.0f), 0.0f);
        // The zero direction never covers the distance: no infinite duration.
        EXPECT_EQ(Ballistics::ComputeDuration(own, target, d, 20.0f), 0.0f);
    }
    // Half a unit inside the limit a direction exists again. Together with the first case above
    // this fixes the border of reach to within half a unit on each side.
    EXPECT_NE(Ballistics::ComputeDirectionForStaticTarget(own, {reach - 0.5f, 0, 0}, 20.0f), math::kZero);
}

TEST(Ballistics, PointsStraightAboveOrBelowGiveNoDirectionAndNoNaN) {
    const Vector3 own(1, 2, 3);
    // Straight up, straight down and the shooter's own position share a horizontal distance of
    // zero, by which the tangent of the angle would be divided. The outcome must be the usual zero
    // answers and not NaN.
    for (float dy : {5.0f, -5.0f, 0.0f}) {
        SCOPED_TRACE(dy);
        const Vector3 target = own + Vector3(0, dy, 0);
        EXPECT_FALSE(std::isnan(Ballistics::ComputeVerticalShootAngleInRad(own, target, 30.0f)));
        EXPECT_EQ(Ballistics::ComputeDirectionForStaticTarget(own, target, 30.0f), math::kZero);
        EXPECT_EQ(Ballistics::flightTimeFromTo(own, target, 30.0f), 0.0f);
    }
}

TEST(Ballistics, GravityCanBeHandedIn) {
    const Vector3 own(0, 0, 0), target(30, 0, 0);
    // Too far at speed 15 under the usual pull, reachable under a weaker one.
    EXPECT_EQ(Ballistics::ComputeDirectionForStaticTarget(own, target, 15.0f), math::kZero);
    // On level ground speed 15 carries v²/g, about 18.3 units under the usual pull and 45 under a
    // pull of 5. Thirty units lie between the two, so the argument decides the result.
    const Vector3 d = Ballistics::ComputeDirectionForStaticTarget(own, target, 15.0f, 5.0f);
    ASSERT_NE(d, math::kZero);
    const float t = Ballistics::flightTimeFromTo(own, target, 15.0f, 5.0f);
    // The fall uses 2.5, half of the pull of 5 handed in. The Flight helper can't be used because
    // it has the usual gravity built in.
    const Vector3 landed = own + d * (15.0f * t) - Vector3(0, 2.5f * t * t, 0);
    ExpectNear(landed, target, 0.05f);
    // Without any pull the shot goes straight at the point.
    const Vector3 straight = Ballistics::ComputeDirectionForStaticTarget(own, {30, 10, 0}, 15.0f, 0.0f);
    ExpectNear(straight, math::Normalized({30, 10, 0}), 1e-5f);
}

TEST(Ballistics, TargetPositionAtTimeMovesAtItsVelocity) {
    // In 2.5 seconds x goes from 1 to 1 + 5 = 6 and z from 3 to 3 - 10 = -7, while y has no
    // velocity and stays at 2.
    ExpectNear(Ballistics::TargetPositionAtTime(2.5f, {1, 2, 3}, {2, 0, -4}), {6, 2, -7}, 1e-6f);
}

TEST(Ballistics, AStationaryTargetIsMetWhereItStands) {
    const Vector3 own(0, 1.5f, 0), target(4, 0.5f, 25);
    // The same point serves as present and previous sample, which means a velocity of zero. The
    // prediction must then add no lead at all.
    ExpectNear(Ballistics::PredictTargetPos(own, target, target, 40.0f, 0.1f), target, 1e-6f);
    ExpectNear(Ballistics::ComputeDirectionForMovingTarget(own, target, target, 40.0f, 0.1f),
               Ballistics::ComputeDirectionForStaticTarget(own, target, 40.0f), 1e-6f);
}

// The shot and the target reach the predicted point at the same moment.
TEST(Ballistics, AMovingTargetIsLedToTheMeetingPoint) {
    struct Case {
        Vector3 velocity;
        float speed;
    };
    const Case cases[] = {{{0, 0, 3}, 30.0f}, {{-6, 0, 0}, 50.0f}, {{2, 1, -4}, 40.0f}};
    const Vector3 own(0, 1.5f, 0), current(10, 0, 30);
    const float dt = 0.1f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        // The functions take two samples instead of a velocity. The earlier one is set back by
        // velocity times dt, so their difference over dt gives back exactly the velocity of the
        // case.
        const Vector3 previous = current - c.velocity * dt;
        const Vector3 meet = Ballistics::PredictTargetPos(own, current, previous, c.speed, dt);
        const float t = Ballistics::flightTimeFromTo(own, meet, c.speed);
        ASSERT_GT(t, 0.0f);
        // The meeting point depends on the flight time, and the flight time on the meeting point.
        // The prediction is right only if both agree: the time to reach it is the time the target
        // needs to get there.
        ExpectNear(meet, current + c.velocity * t, 1e-3f);
        EXPECT_GT(math::Dot(meet - current, c.velocity), 0.0f);  // it leads the target
        const Vector3 d = Ballistics::ComputeDirectionForMovingTarget(own, current, previous, c.speed, dt);
        ExpectNear(Flight(own, d, c.speed, t), current + c.velocity * t, 0.02f);
    }
}

TEST(Ballistics, SamplesWithoutTimeBetweenThemAimAtTheTargetWithAWarning) {
    LogCapture log;
    const Vector3 own(0, 0, 0), current(0, 0, 20), previous(1, 0, 20);
    // The samples lie one unit apart with no time between them, so dividing would give an infinite
    // velocity. The target counts as standing still instead, and one warning is logged.
    const Vector3 meet = Ballistics::PredictTargetPos(own, current, previous, 30.0f, 0.0f);
    ExpectNear(meet, current, 1e-6f);
    EXPECT_EQ(log.Count(LogLevel::Warning, "give no velocity"), 1);
}

TEST(Ballistics, ATargetThatRunsOutOfReachGivesNoDirectionAndNoNaN) {
    const Vector3 own(0, 0, 0), current(0, 0, 30), previous(0, 0, 29);  // 10 units per second away
    // Speed 20 reaches about 32.6 units. The shot needs at least 1.5 seconds to cover the 30 to
    // the target, which by then is 45 away, so no meeting exists. The predicted point need only be
    // finite; the refusal comes with the direction below.
    const Vector3 meet = Ballistics::PredictTargetPos(own, current, previous, 20.0f, 0.1f);
    EXPECT_TRUE(std::isfinite(meet.x) && std::isfinite(meet.y) && std::isfinite(meet.z));
    EXPECT_EQ(Ballistics::ComputeDirectionForMovingTarget(own, current, previous, 20.0f, 0.1f), math::kZero);
}

TEST(Ballistics, WindTurnsTheShotAgainstItsDrift) {
    const Vector3 own(0, 1.5f, 0), current(0, 0.5f, 40), previous = current;
    const float speed = 50.0f;
    const Vector3 still = Ballistics::ComputeDirectionForMovingTarget(own, current, previous, speed, 0.1f);
    // Without wind the longer function must agree with the plain one, so a difference found below
    // is the work of the wind alone.
    ExpectNear(Ballistics::ComputeDirectionForMovingTargetWithWind(own, current, previous, speed, 0.1f, math::kZero),
               still, 1e-6f);
    const float t = Ballistics::ComputeDuration(own, current, still, speed);
    for (float windX : {3.0f, -3.0f}) {
        SCOPED_TRACE(windX);
        const Vector3 wind(windX, 0, 0);
        const Vector3 d =
            Ballistics::ComputeDirectionForMovingTargetWithWind(own, current, previous, speed, 0.1f, wind);
        EXPECT_NEAR(math::Magnitude(d), 1.0f, 1e-5f);
        EXPECT_NEAR(d.y, still.y, 1e-6f);          // only turned about the vertical
        EXPECT_LT(d.x * windX, 0.0f);              // into the wind
        const Vector3 u = current - own;
        // The expected turn is the angle between the line to the target and the same line with the
        // drift added. With t about 0.8 a wind of 3 drifts 2.4 sideways over 40 ahead, which is
        // about 3.4 degrees.
        const float expected = math::Angle(u, u + wind * t);
        // The height is left out on both sides, because the correction turns the shot about the
        // vertical and its rise has been checked above.
        EXPECT_NEAR(math::Angle(math::Horizontal(d), math::Horizontal(still)), expected, 1e-2f);
    }
}

}  // namespace
}  // namespace fw::shooting
