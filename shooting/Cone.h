#pragma once
// A single-sided infinite cone: the points whose direction from the vertex lies within angle of
// the axis, on the side the axis points to.

#include <cmath>

#include "platform/Math.h"

namespace fw::shooting {

class Cone {
public:
    Cone(const Vector3& vertex_, const Vector3& axis_, float angle_)
        : vertex(vertex_), axis(axis_), angle(angle_), cosAngle(std::cos(angle_)) {}

    Vector3 vertex;
    Vector3 axis;    // unit length, pointing into the cone
    float angle;     // radians from the axis to the wall
    float cosAngle;  // cos(angle)
};

}  // namespace fw::shooting
