#pragma once
// Component-wise comparison of two vectors for the tests.

#include <gtest/gtest.h>

#include "platform/Math.h"

namespace fw {

inline void ExpectNear(const Vector3& a, const Vector3& b, float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

}  // namespace fw
