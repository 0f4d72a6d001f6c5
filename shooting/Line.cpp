#include "shooting/Line.h"

#include <cmath>

#include "platform/Log.h"
#include "shooting/Cone.h"
#include "shooting/Sphere.h"
#include "shooting/TKPlane.h"

namespace fw::shooting {

bool Line::Result(EIntersectionType type, int32_t count) {
    intersectionType = type;
    numIntersections = count;
    return type != IT_EMPTY;
}

bool Line::Intersect(const TKPlane& plane) {
    const float d = math::Dot(plane.normal, direction);
    if (std::fabs(d) >= ZERO_TOLERANCE) {
        intersections[0] = LinePoint(math::Dot(plane.normal, plane.point - origin) / d);
        return Result(IT_POINT, 1);
    }
    Log::Message("no intersection with plane, line direction: " + math::ToString(direction) +
                 " plane normal: " + math::ToString(plane.normal));
    return Result(IT_EMPTY, 0);
}

Vector3 Line::ClosestPointTo(const Vector3& point) {
    if (Intersect(TKPlane(point, direction)) && numIntersections == 1) return intersections[0];
    return origin;
}

// Points X of the double cone satisfy (X−V)ᵀ(A·Aᵀ − cos²·I)(X−V) = 0; along the line this is the
// quadratic c2·t² + 2·c1·t + c0 = 0, and a root belongs to our single cone when it lies on the
// axis side of the vertex.
bool Line::Intersect(const Cone& cone) {
    const Vector3& a = cone.axis;
    const Vector3 e = origin - cone.vertex;
    const float adD = math::Dot(a, direction);
    const float cosSqr = cone.cosAngle * cone.cosAngle;
    const float adE = math::Dot(a, e);
    const float ddE = math::Dot(direction, e);
    const float edE = math::Dot(e, e);
    const float c2 = adD * adD - cosSqr;
    const float c1 = adD * adE - cosSqr * ddE;
    const float c0 = adE * adE - cosSqr * edE;
    auto onCone = [&](const Vector3& p) { return math::Dot(p - cone.vertex, a) > 0.0f; };

    if (std::fabs(c2) >= ZERO_TOLERANCE) {
        const float discr = c1 * c1 - c0 * c2;
        if (discr < 0.0f) return Result(IT_EMPTY, 0);
        if (discr > ZERO_TOLERANCE) {
            const float root = std::sqrt(discr);
            const float ts[2] = {(-c1 - root) / c2, (-c1 + root) / c2};
            int32_t count = 0;
            for (float t : ts) {
                intersections[size_t(count)] = LinePoint(t);
                if (onCone(intersections[size_t(count)])) ++count;
            }
            if (count == 2) return Result(IT_SEGMENT, 2);
            if (count == 1) {
                intersections[1] = direction;
                return Result(IT_RAY, 2);
            }
            return Result(IT_EMPTY, 0);
        }
        // A repeated root: the line touches the cone.
        intersections[0] = origin - (c1 / c2) * direction;
        if (onCone(intersections[0])) return Result(IT_POINT, 1);
        return Result(IT_EMPTY, 0);
    }
    if (std::fabs(c1) >= ZERO_TOLERANCE) {
        // The direction runs parallel to the wall: one crossing, then along the inside.
        intersections[0] = origin - (0.5f * c0 / c1) * direction;
        if (onCone(intersections[0])) {
            intersections[1] = direction;
            return Result(IT_RAY, 2);
        }
        return Result(IT_EMPTY, 0);
    }
    if (std::fabs(c0) >= ZERO_TOLERANCE) return Result(IT_EMPTY, 0);
    // Along the wall through the vertex.
    intersections[0] = cone.vertex;
    intersections[1] = direction;
    return Result(IT_RAY, 2);
}

bool Line::Intersect(const Sphere& sphere) {
    const Vector3& s = sphere.center;
    const float a = math::SqrMagnitude(direction);
    const float b = 2.0f * math::Dot(direction, origin - s);
    const float c = math::SqrMagnitude(s) + math::SqrMagnitude(origin) - 2.0f * math::Dot(origin, s) -
                    sphere.radius * sphere.radius;
    // A line without direction is a single point: nothing to solve for (and no NaN points).
    if (a == 0.0f) return Result(IT_EMPTY, 0);
    const float disc = b * b - 4.0f * a * c;
    if (disc < 0.0f) return Result(IT_EMPTY, 0);
    if (disc == 0.0f) {
        intersections[0] = LinePoint(-b / (2.0f * a));
        return Result(IT_POINT, 1);
    }
    const float root = std::sqrt(disc);
    intersections[0] = LinePoint((root - b) / (2.0f * a));  // the farther point along the direction
    intersections[1] = LinePoint((-b - root) / (2.0f * a));
    return Result(IT_SEGMENT, 2);
}

}  // namespace fw::shooting
