// The maths conventions: axes, Euler order, look rotations, angles and the random stream.
#include <gtest/gtest.h>

#include "ExpectVector.h"

#include <set>

#include "platform/Math.h"
#include "platform/Random.h"

namespace fw {
namespace {

TEST(MathTest, PitchDownYawRightRollLeft) {
    // Positive pitch tips forward downwards: at 20 degrees y is -sin 20, about -0.342, and z is
    // cos 20, about 0.940.
    ExpectNear(math::Euler(20, 0, 0) * math::kForward, {0, -std::sin(20 * math::kDeg2Rad), std::cos(20 * math::kDeg2Rad)});
    ExpectNear(math::Euler(0, 90, 0) * math::kForward, math::kRight);
    ExpectNear(math::Euler(0, 0, 90) * math::kRight, math::kUp);
}

TEST(MathTest, EulerAppliesZThenXThenY) {
    Quaternion q = math::Euler(30, 40, 50);
    // A quaternion product applies its rightmost factor first, so this turns about z by 50, then x
    // by 30, then y by 40.
    Quaternion manual = math::AngleAxis(40, math::kUp) * math::AngleAxis(30, math::kRight) * math::AngleAxis(50, math::kForward);
    EXPECT_NEAR(math::Angle(q, manual), 0.0f, 1e-3f);
}

struct EulerCase {
    Vector3 in;
    Vector3 out;
};
// GoogleTest finds this by argument-dependent lookup and prints the input angles instead of raw
// bytes when a case fails.
void PrintTo(const EulerCase& c, std::ostream* os) { *os << "(" << c.in.x << "," << c.in.y << "," << c.in.z << ")"; }

class EulerRoundTrip : public ::testing::TestWithParam<EulerCase> {};

TEST_P(EulerRoundTrip, ReadsBackInZeroTo360) {
    Vector3 e = math::EulerAngles(math::Euler(GetParam().in));
    // Components are compared as plain numbers, so a reading just under 360 would fail where 0 is
    // expected.
    ExpectNear(e, GetParam().out, 2e-3f);
    // The angles may be written differently, as with -10 and 350, but they must still build the
    // same rotation.
    EXPECT_NEAR(math::Angle(math::Euler(e), math::Euler(GetParam().in)), 0.0f, 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(Angles, EulerRoundTrip,
                         ::testing::Values(EulerCase{{10, 20, 30}, {10, 20, 30}}, EulerCase{{-10, 0, 0}, {350, 0, 0}},
                                           EulerCase{{0, -90, 0}, {0, 270, 0}}, EulerCase{{0, 360, 0}, {0, 0, 0}},
                                           EulerCase{{45, 200, -30}, {45, 200, 330}}, EulerCase{{0, 0, 0}, {0, 0, 0}}));

TEST(MathTest, EulerAtStraightDownStaysConsistent) {
    // At a pitch of 90 yaw and roll turn about the same vertical line, so many angle triples fit.
    // Only the rebuilt rotation is compared, not the triple.
    Quaternion q = math::Euler(90, 30, 0);
    EXPECT_NEAR(math::Angle(math::Euler(math::EulerAngles(q)), q), 0.0f, 0.05f);
}

TEST(MathTest, LookRotationTurnsForwardAndKeepsUp) {
    Vector3 f = math::Normalized(Vector3(1, -0.5f, 2));
    Quaternion q = math::LookRotation(f, math::kUp);
    ExpectNear(q * math::kForward, f);
    // A level right vector rules out roll, and the check below rules out hanging upside down,
    // which would also leave it level.
    EXPECT_NEAR(math::Dot(q * math::kRight, math::kUp), 0.0f, 1e-5f) << "no roll";
    EXPECT_GT((q * math::kUp).y, 0.0f);
    // Straight up with up as the hint still gives a valid rotation.
    ExpectNear(math::LookRotation(math::kUp, math::kUp) * math::kForward, math::kUp);
    EXPECT_EQ(math::LookRotation(math::kZero), math::kIdentity);
}

TEST(MathTest, AnglesAreUnsignedAndLerpsClamp) {
    EXPECT_NEAR(math::Angle(math::kForward, math::kBack), 180.0f, 1e-4f);
    EXPECT_NEAR(math::Angle(math::kRight, Vector3(-1, 1, 0)), 135.0f, 1e-4f);
    EXPECT_EQ(math::Angle(math::kZero, math::kUp), 0.0f);
    EXPECT_EQ(math::Lerp(0.0f, 10.0f, 1.5f), 10.0f);
    EXPECT_EQ(math::Lerp(0.0f, 10.0f, -1.0f), 0.0f);
    // From 350 to 10 is +20, so halfway adds 10. The result is 360, not wrapped to 0.
    EXPECT_NEAR(math::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f, 1e-4f) << "the short way round";
    // The plain difference of 340 wraps to -20, so the sign gives the direction of the shorter
    // turn.
    EXPECT_NEAR(math::DeltaAngle(10.0f, 350.0f), -20.0f, 1e-4f);
    EXPECT_NEAR(math::Angle(math::Slerp(math::kIdentity, math::Euler(0, 90, 0), 2.0f), math::Euler(0, 90, 0)), 0.0f, 1e-2f);
}

TEST(MathTest, RotateAroundMatchesTheAxisAngleFormula) {
    Vector3 axis = math::Normalized(Vector3(1, 1, 0));
    Vector3 v{0.3f, -1, 2};
    ExpectNear(math::RotateAround(v, axis, 73.0f), math::AngleAxis(73.0f, axis) * v);
}

TEST(RandomTest, RangesAndRepeatability) {
    Random::Seed(7);
    std::set<int> ints;
    for (int i = 0; i < 2000; ++i) {
        int v = Random::Range(0, 4);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 4) << "the maximum is excluded";
        ints.insert(v);
        float f = Random::Value();
        ASSERT_GE(f, 0.0f);
        ASSERT_LE(f, 1.0f);
        ASSERT_LE(glm::length(Random::InsideUnitCircle()), 1.0f + 1e-6f);
        ASSERT_LE(glm::length(Random::InsideUnitSphere()), 1.0f + 1e-6f);
        ASSERT_NEAR(glm::length(Random::OnUnitCircle()), 1.0f, 1e-5f);
    }
    // All of 0, 1, 2 and 3 must have turned up over the 2000 rounds.
    EXPECT_EQ(ints.size(), 4u);
    // With equal limits there is nothing below the maximum to draw, and the minimum comes back.
    EXPECT_EQ(Random::Range(5, 5), 5);
    Random::Seed(99);
    float a = Random::Value();
    Random::Seed(99);
    EXPECT_EQ(Random::Value(), a);
}

}  // namespace
}  // namespace fw
