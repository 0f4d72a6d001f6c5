#pragma once
// A sphere for line tests.

#include "platform/Math.h"

namespace fw::shooting {

class Sphere {
public:
    Sphere(const Vector3& center_, float radius_) : center(center_), radius(radius_) {}

    Vector3 center;
    float radius;
};

}  // namespace fw::shooting
