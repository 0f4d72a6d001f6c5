#pragma once
// A plane through a point with a normal (any length will do for line tests).

#include "platform/Math.h"

namespace fw::shooting {

class TKPlane {
public:
    TKPlane(const Vector3& point_, const Vector3& normal_) : point(point_), normal(normal_) {}

    Vector3 point;   // any point of the plane
    Vector3 normal;  // need not be unit length
};

}  // namespace fw::shooting
