#pragma once
// An axis-aligned box: centre and half-size.

#include <array>

#include "platform/Math.h"

namespace fw {

struct Bounds {
    Vector3 center{0, 0, 0};
    Vector3 extents{0, 0, 0};  // half the size along each axis

    static Bounds FromMinMax(const Vector3& lo, const Vector3& hi) { return {(lo + hi) * 0.5f, (hi - lo) * 0.5f}; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    Vector3 size() const { return extents * 2.0f; }
    bool Contains(const Vector3& p) const {
        Vector3 d = glm::abs(p - center);
        return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
    }
    // The point of the box nearest to p (p itself when inside).
    Vector3 ClosestPoint(const Vector3& p) const { return glm::clamp(p, min(), max()); }
    void Encapsulate(const Vector3& p) { *this = FromMinMax(glm::min(min(), p), glm::max(max(), p)); }
    // The box around this one carried through an affine matrix.
    Bounds Transformed(const Matrix4& m) const {
        Vector3 c = Vector3(m * Vector4(center, 1.0f));
        Vector3 e{0, 0, 0};
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j) e[i] += std::abs(m[j][i]) * extents[j];
        }
        return {c, e};
    }
};

}  // namespace fw
