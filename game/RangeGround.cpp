#include "game/RangeGround.h"

#include <algorithm>
#include <cmath>

#include "game/RangeLayout.h"

namespace fw::game {
namespace {

float SmoothStep(float a, float b, float v) {
    float t = math::Clamp01((v - a) / (b - a));
    return t * t * (3.0f - 2.0f * t);
}

constexpr float kBank = 5.0f;        // metres from the water's edge to the untouched meadow
constexpr float kBedDepth = 0.4f;   // metres of water over the bed
constexpr float kWaterDrop = 0.12f;   // the water runs this far below the meadow it crosses

}  // namespace

RangeGround::RangeGround(const RangeLayout& layout) : width_(layout.streamWidth) {
    const std::vector<Vector2>& p = layout.stream;
    if (p.size() < 2) return;
    // A smooth curve through the course points, a point every metre or so, the water a little below
    // the meadow it crosses and evened out along the way.
    for (size_t i = 0; i + 1 < p.size(); ++i) {
        Vector2 p0 = p[i == 0 ? 0 : i - 1], p1 = p[i], p2 = p[i + 1], p3 = p[std::min(i + 2, p.size() - 1)];
        const int steps = std::max(2, int(glm::length(p2 - p1)));
        for (int s = 0; s < steps || (i + 2 == p.size() && s == steps); ++s) {
            float t = float(s) / float(steps), t2 = t * t, t3 = t2 * t;
            Vector2 q = 0.5f * ((2.0f * p1) + (-p0 + p2) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                                (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * t3);
            course_.push_back({q.x, Rolling(q.x, q.y) - kWaterDrop, q.y});
        }
    }
    std::vector<float> levels(course_.size());
    const int reach = 6;
    for (size_t i = 0; i < course_.size(); ++i) {
        float sum = 0.0f, lowest = 1e9f;
        int n = 0;
        for (int k = -reach; k <= reach; ++k) {
            const long j = long(i) + k;
            if (j < 0 || j >= long(course_.size())) continue;
            sum += course_[size_t(j)].y;
            lowest = std::min(lowest, course_[size_t(j)].y);
            ++n;
        }
        levels[i] = std::min(sum / float(n), lowest + 0.1f);
    }
    for (size_t i = 0; i < course_.size(); ++i) course_[i].y = levels[i];
}

float RangeGround::Rolling(float x, float z) const {
    const Vector2 c = centre();
    float hills = 1.1f * std::sin(x * 0.045f + 1.0f) * std::cos(z * 0.04f) + 0.45f * std::sin(x * 0.13f + z * 0.07f) +
                  0.25f * std::sin(x * 0.31f - z * 0.23f);
    // Calm in the shooting lane, livelier beside it.
    float lane = SmoothStep(14.0f, 34.0f, std::abs(x)) * 0.7f + 0.3f;
    float ground = hills * lane;
    // Slopes rise all around the rim and behind the far boards.
    float rim = std::max(0.0f, glm::length(Vector2(x * 1.05f, (z - c.y) * 0.9f)) - 62.0f);
    float swell = 0.75f + 0.25f * std::sin(x * 0.09f + 2.0f) * std::sin(z * 0.07f + 1.0f);
    ground += rim * rim * 0.0075f * swell + std::max(0.0f, z - 80.0f) * 0.08f;
    // The player's knoll: a little higher than the meadow in front.
    ground += 0.5f * (1.0f - SmoothStep(3.0f, 12.0f, glm::length(Vector2(x, z))));
    return ground;
}

void RangeGround::Nearest(float x, float z, float& distance, float& level) const {
    distance = 1e9f;
    level = 0.0f;
    const Vector2 q(x, z);
    for (size_t i = 0; i + 1 < course_.size(); ++i) {
        const Vector2 a(course_[i].x, course_[i].z), b(course_[i + 1].x, course_[i + 1].z);
        const Vector2 ab = b - a;
        const float len2 = glm::dot(ab, ab);
        const float t = len2 > 0.0f ? math::Clamp01(glm::dot(q - a, ab) / len2) : 0.0f;
        const float d = glm::length(q - (a + ab * t));
        if (d < distance) {
            distance = d;
            level = math::LerpUnclamped(course_[i].y, course_[i + 1].y, t);
        }
    }
}

float RangeGround::Height(float x, float z) const {
    const float ground = Rolling(x, z);
    if (course_.empty()) return ground;
    float d, level;
    Nearest(x, z, d, level);
    const float cut = 1.0f - SmoothStep(width_ * 0.5f, width_ * 0.5f + kBank, d);
    return math::LerpUnclamped(ground, std::min(ground, level - kBedDepth), cut);
}

float RangeGround::WaterLevel(float x, float z) const {
    float d, level;
    Nearest(x, z, d, level);
    return level;
}

float RangeGround::StreamDistance(float x, float z) const {
    float d, level;
    Nearest(x, z, d, level);
    return d;
}

}  // namespace fw::game
