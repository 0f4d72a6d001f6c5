#pragma once
// Small helpers shared by the scenery's mesh builders: a fixed random sequence per seed (the same
// layout always grows the same trees), a jitter that keeps shared corners shared, colour mixing and
// the matrix that places a piece.

#include <cmath>
#include <cstdint>

#include "platform/Math.h"

namespace fw::game::mesh_dice {

// A small, fixed pseudo-random sequence per seed, so the same layout always grows the same trees.
class Dice {
public:
    explicit Dice(uint32_t seed) : state_(seed * 747796405u + 2891336453u) {}
    float Next() {  // 0..1
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return float(state_ & 0xFFFFFF) / float(0xFFFFFF);
    }
    float Range(float lo, float hi) { return lo + (hi - lo) * Next(); }

private:
    uint32_t state_;
};

// The same offset for the same point, so that the seams of a sphere stay closed.
inline Vector3 Jitter(const Vector3& p, float amount, uint32_t seed) {
    auto hash = [&](int axis) {
        uint32_t h = uint32_t(int(std::floor(p.x * 97.0f))) * 73856093u ^ uint32_t(int(std::floor(p.y * 97.0f))) * 19349663u ^
                     uint32_t(int(std::floor(p.z * 97.0f))) * 83492791u ^ (seed + uint32_t(axis)) * 2654435761u;
        h ^= h >> 15;
        h *= 2246822519u;
        h ^= h >> 13;
        return float(h & 0xFFFF) / 65535.0f - 0.5f;
    };
    return p + Vector3(hash(0), hash(1), hash(2)) * amount;
}

inline Color Mix(const Color& a, const Color& b, float t) {
    return Color(math::LerpUnclamped(a.r, b.r, t), math::LerpUnclamped(a.g, b.g, t), math::LerpUnclamped(a.b, b.b, t), 1.0f);
}

// 0 at a, 1 at b, smoothly between.
inline float SmoothStep(float a, float b, float v) {
    float t = math::Clamp01((v - a) / (b - a));
    return t * t * (3.0f - 2.0f * t);
}

inline Color Shade(const Color& c, float f) { return Color(c.r * f, c.g * f, c.b * f, c.a); }

inline Matrix4 Placed(const Vector3& at, float yawDegrees, const Vector3& scale) {
    Matrix4 m = glm::translate(Matrix4(1.0f), at);
    m = glm::rotate(m, yawDegrees * math::kDeg2Rad, Vector3(0, 1, 0));
    return glm::scale(m, scale);
}

}  // namespace fw::game::mesh_dice
