/*
 * Checks where a line meets a plane, a sphere and a cone, and which of its points lies closest to
 * a given one. Intersect returns whether anything was met and leaves the details in the line
 * itself: the kind of result, the number of slots used and the slots. For a ray the second slot
 * holds a direction instead of a point. A line is reused for several tests in places, so a result
 * must be read before the next Intersect overwrites it.
 */
#include "shooting/Line.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/Log.h"
#include "shooting/Cone.h"
#include "shooting/Sphere.h"
#include "shooting/TKPlane.h"

namespace fw::shooting {
namespace {

void ExpectNear(const Vector3& a, const Vector3& b, float tolerance = 1e-5f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST(Line, StartsEmptyAndGivesItsPoints) {
    Line line({1, 2, 3}, {0, 0, 2});
    EXPECT_EQ(line.intersectionType, Line::IT_EMPTY);
    EXPECT_EQ(line.numIntersections, 0);
    // The parameter counts in lengths of the direction vector, which is not normalised: z is 3 +
    // 1.5 × 2 = 6.
    ExpectNear(line.LinePoint(1.5f), {1, 2, 6});
    ExpectNear(line.LinePoint(-1.0f), {1, 2, 1});
    EXPECT_FLOAT_EQ(Line::square(-3.0f), 9.0f);
}

TEST(Line, MeetsAPlaneAheadOrBehindItsOrigin) {
    struct Case {
        Vector3 origin, direction, planePoint, normal, expected;
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 1}, {0, 0, 5}, {0, 0, 1}, {0, 0, 5}},
        {{0, 0, 10}, {0, 0, 1}, {3, 4, 5}, {0, 0, -2}, {0, 0, 5}},   // behind: negative parameter
        {{1, 1, 0}, {2, 1, 0}, {5, 0, 0}, {3, 0, 0}, {5, 3, 0}},     // neither unit length
        {{0, 2, 0}, {1, -1, 0}, {0, 0, 0}, {0, 1, 0}, {2, 0, 0}},
    };
    for (const Case& c : cases) {
        // The third case shows that neither vector needs unit length: (1, 1, 0) + t(2, 1, 0)
        // reaches x = 5 at t = 2, which gives y = 3.
        Line line(c.origin, c.direction);
        EXPECT_TRUE(line.Intersect(TKPlane(c.planePoint, c.normal)));
        EXPECT_EQ(line.intersectionType, Line::IT_POINT);
        EXPECT_EQ(line.numIntersections, 1);
        ExpectNear(line.intersections[0], c.expected);
    }
}

TEST(Line, AParallelPlaneIsMissedWithOneDiagnosticLine) {
    LogCapture log;
    Line line({0, 1, 0}, {1, 0, 0});
    // A hit comes first so that the miss after it has something to clear: type and count must fall
    // back to empty.
    ASSERT_TRUE(line.Intersect(TKPlane({0, 0, 0}, {1, 0, 0})));
    EXPECT_FALSE(line.Intersect(TKPlane({0, 0, 0}, {0, 1, 0})));
    EXPECT_EQ(line.intersectionType, Line::IT_EMPTY);
    EXPECT_EQ(line.numIntersections, 0);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, LogLevel::Message);
    EXPECT_EQ(log.lines()[0].text,
              "no intersection with plane, line direction: (1.00, 0.00, 0.00) plane normal: (0.00, 1.00, 0.00)");
}

TEST(Line, ALaterTestLeavesUnusedSlotsAsTheyWere) {
    Line line({-5, 0, 0}, {1, 0, 0});
    ASSERT_TRUE(line.Intersect(Sphere({0, 0, 0}, 1.0f)));
    // The sphere fills both slots, far point first, so slot 1 holds the near point (-1, 0, 0). The
    // plane then writes slot 0 only, and numIntersections tells which slots are current.
    const Vector3 near = line.intersections[1];
    ASSERT_TRUE(line.Intersect(TKPlane({2, 0, 0}, {1, 0, 0})));
    EXPECT_EQ(line.numIntersections, 1);
    EXPECT_EQ(line.intersections[1], near);
}

TEST(Line, ClosestPointIsTheFootOfThePerpendicular) {
    Line line({1, 0, 0}, {0, 0, 3});
    // The offset (3, 5, 7) dotted with the direction gives 21, and divided by the squared length 9
    // that is t = 7/3, so z = 7.
    ExpectNear(line.ClosestPointTo({4, 5, 7}), {1, 0, 7});
    ExpectNear(line.ClosestPointTo({0, 0, -2}), {1, 0, -2});
    Line slanted({0, 0, 0}, {1, 1, 0});
    ExpectNear(slanted.ClosestPointTo({2, 0, 0}), {1, 1, 0});
}

TEST(Line, ClosestPointWithoutDirectionIsTheOrigin) {
    // The foot is found by dividing by the squared length of the direction, so a zero direction
    // needs an answer of its own.
    Line line({1, 2, 3}, {0, 0, 0});
    ExpectNear(line.ClosestPointTo({9, 9, 9}), {1, 2, 3});
    Line tiny({1, 2, 3}, {0.001f, 0, 0});  // its squared length is below the tolerance
    ExpectNear(tiny.ClosestPointTo({9, 9, 9}), {1, 2, 3});
}

TEST(Line, CrossesASphereFarPointFirst) {
    Line line({-5, 0, 0}, {1, 0, 0});
    EXPECT_TRUE(line.Intersect(Sphere({0, 0, 0}, 2.0f)));
    EXPECT_EQ(line.intersectionType, Line::IT_SEGMENT);
    EXPECT_EQ(line.numIntersections, 2);
    ExpectNear(line.intersections[0], {2, 0, 0});
    ExpectNear(line.intersections[1], {-2, 0, 0});

    Line off({-5, 1, 7}, {0.5f, 0, 0});  // any length of direction
    // The sphere is centred at x = 1 with radius 3 and the line runs through its centre, so it is
    // crossed at 4 and -2.
    EXPECT_TRUE(off.Intersect(Sphere({1, 1, 7}, 3.0f)));
    ExpectNear(off.intersections[0], {4, 1, 7});
    ExpectNear(off.intersections[1], {-2, 1, 7});
}

TEST(Line, MissesOrTouchesASphere) {
    Line miss({-5, 3, 0}, {1, 0, 0});
    EXPECT_FALSE(miss.Intersect(Sphere({0, 0, 0}, 2.0f)));
    EXPECT_EQ(miss.numIntersections, 0);
    // A discriminant of exactly zero touches in one point.
    Line touch({-5, 1, 0}, {1, 0, 0});
    // With the origin 5 before the foot, the terms are 5² = 25 and 26 − 1 = 25. They cancel
    // exactly in floating point, so the single touching point is found reliably.
    EXPECT_TRUE(touch.Intersect(Sphere({0, 0, 0}, 1.0f)));
    EXPECT_EQ(touch.intersectionType, Line::IT_POINT);
    EXPECT_EQ(touch.numIntersections, 1);
    ExpectNear(touch.intersections[0], {0, 1, 0});
    // A line without direction is no line: nothing found, and no NaN.
    Line still({0, 1, 0}, {0, 0, 0});
    EXPECT_FALSE(still.Intersect(Sphere({0, 0, 0}, 1.0f)));
}

class LineConeTest : public ::testing::Test {
protected:
    // The angle is measured from the axis to the wall, so at height y the wall stands y away from
    // the axis.
    Cone cone{{0, 0, 0}, {0, 1, 0}, 0.25f * math::kPi};  // opens upwards at 45 degrees
    const float s = std::sqrt(0.5f);
};

TEST_F(LineConeTest, CrossingTheConeGivesASegment) {
    // At height 1 the wall is met at x = 1 and x = -1.
    Line line({-5, 1, 0}, {1, 0, 0});
    EXPECT_TRUE(line.Intersect(cone));
    EXPECT_EQ(line.intersectionType, Line::IT_SEGMENT);
    EXPECT_EQ(line.numIntersections, 2);
    // Roots in the order (−c1 − √discr)/c2, (−c1 + √discr)/c2; c2 < 0 here, so the farther first.
    ExpectNear(line.intersections[0], {1, 1, 0}, 1e-4f);
    ExpectNear(line.intersections[1], {-1, 1, 0}, 1e-4f);
}

TEST_F(LineConeTest, OnlyTheMirrorHalfIsEmpty) {
    // The cone's quadratic also describes its mirror image below the vertex. This line has two
    // roots, both there, and they must be rejected.
    Line line({-5, -1, 0}, {1, 0, 0});
    EXPECT_FALSE(line.Intersect(cone));
    EXPECT_EQ(line.intersectionType, Line::IT_EMPTY);
    EXPECT_EQ(line.numIntersections, 0);
}

TEST_F(LineConeTest, CrossingBothHalvesGivesARayWithTheDirection) {
    // The line crosses the mirror half at y = -0.5 and the cone at y = 0.5. Only the second
    // counts, and from there the line stays inside.
    Line line({0.5f, -5, 0}, {0, 1, 0});
    EXPECT_TRUE(line.Intersect(cone));
    EXPECT_EQ(line.intersectionType, Line::IT_RAY);
    EXPECT_EQ(line.numIntersections, 2);
    ExpectNear(line.intersections[0], {0.5f, 0.5f, 0}, 1e-4f);
    ExpectNear(line.intersections[1], {0, 1, 0});
}

TEST_F(LineConeTest, AlongTheWallThroughTheVertexStartsAtTheVertex) {
    // The line lies in the wall itself, so there is no single crossing to solve for.
    Line line({-1, -1, 0}, {s, s, 0});
    EXPECT_TRUE(line.Intersect(cone));
    EXPECT_EQ(line.intersectionType, Line::IT_RAY);
    ExpectNear(line.intersections[0], cone.vertex);
    ExpectNear(line.intersections[1], {s, s, 0});
}

TEST_F(LineConeTest, ParallelToTheWallEntersOnceOrMisses) {
    // A direction parallel to the wall leaves only one root. Here y = x + 1 meets the opposite
    // wall y = -x at (-0.5, 0.5).
    Line enters({0, 1, 0}, {s, s, 0});  // y = x + 1 enters through the far wall
    EXPECT_TRUE(enters.Intersect(cone));
    EXPECT_EQ(enters.intersectionType, Line::IT_RAY);
    EXPECT_EQ(enters.numIntersections, 2);
    ExpectNear(enters.intersections[0], {-0.5f, 0.5f, 0}, 1e-4f);
    ExpectNear(enters.intersections[1], {s, s, 0});
    Line misses({0, -1, 0}, {s, s, 0});  // y = x - 1 meets only the mirror half
    EXPECT_FALSE(misses.Intersect(cone));
}

TEST_F(LineConeTest, ATangentTouchesInOnePoint) {
    Line line({1, 1, -3}, {0, 0, 1});
    EXPECT_TRUE(line.Intersect(cone));
    EXPECT_EQ(line.intersectionType, Line::IT_POINT);
    EXPECT_EQ(line.numIntersections, 1);
    // The tolerance is wider because a double root takes the square root of a value near zero,
    // which magnifies rounding errors.
    ExpectNear(line.intersections[0], {1, 1, 0}, 1e-3f);
}

}  // namespace
}  // namespace fw::shooting
