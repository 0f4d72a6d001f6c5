#pragma once
// An axis-aligned box in world space: centre and half extents.

#include "platform/Math.h"

namespace fw {

struct Bounds {
    Vector3 center{0, 0, 0};
    Vector3 extents{0, 0, 0};  // half the size along each axis

    Bounds() = default;
    Bounds(const Vector3& c, const Vector3& size) : center(c), extents(size * 0.5f) {}
    static Bounds FromMinMax(const Vector3& lo, const Vector3& hi) { return Bounds((lo + hi) * 0.5f, hi - lo); }

    Vector3 size() const { return extents * 2.0f; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    bool Contains(const Vector3& p) const {
        Vector3 d = glm::abs(p - center);
        return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
    }
    // The point of the box nearest to p (p itself when inside).
    Vector3 ClosestPoint(const Vector3& p) const { return glm::clamp(p, min(), max()); }
};

}  // namespace fw
