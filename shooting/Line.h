#pragma once
// A parametric line origin + t·direction that keeps the result of its last intersection test.

#include <array>
#include <cstdint>

#include "platform/Math.h"

namespace fw::shooting {

class Cone;
class Sphere;
class TKPlane;

class Line {
public:
    enum EIntersectionType : int32_t {
        IT_EMPTY = 0,    // no intersection
        IT_SEGMENT = 1,  // two points: the line crosses the solid
        IT_RAY = 2,      // slot 0 the ray's start, slot 1 the line's direction
        IT_POINT = 3,    // a single point
    };

    static constexpr float ZERO_TOLERANCE = 1e-5f;

    Line(const Vector3& origin_, const Vector3& direction_) : origin(origin_), direction(direction_) {}

    Vector3 LinePoint(float t) const { return origin + t * direction; }
    // Each test overwrites the result fields and returns whether anything was found; slots past
    // numIntersections keep what an earlier test left there.
    bool Intersect(const TKPlane& plane);  // both ways along the line
    bool Intersect(const Cone& cone);      // expects a unit direction
    bool Intersect(const Sphere& sphere);
    // The foot of the perpendicular from point; origin when the direction is too short to tell.
    // Runs a plane test, so it overwrites the result fields too.
    Vector3 ClosestPointTo(const Vector3& point);
    static float square(float x) { return x * x; }

    Vector3 origin;
    Vector3 direction;  // step per unit of the parameter
    int32_t numIntersections = 0;
    std::array<Vector3, 3> intersections{};
    EIntersectionType intersectionType = IT_EMPTY;

private:
    bool Result(EIntersectionType type, int32_t count);
};

}  // namespace fw::shooting
