#include "game/RangeGround.h"

#include <algorithm>
#include <cmath>

#include "game/MeshDice.h"

namespace fw::game {
namespace {

using mesh_dice::SmoothStep;

constexpr float kBank = 5.0f;        // metres from the water's edge to the untouched meadow
constexpr float kBedDepth = 0.4f;   // metres of water over the bed
constexpr float kWaterDrop = 0.12f;   // the water runs this far below the meadow it crosses
constexpr float kLakeShelf = 0.3f;    // metres of water at a lake's edge
constexpr int kMostSteps = 200;       // samples of the stream's course between two of its points

float Wave(const GroundWave& w, float x, float z) {
    float v = w.amplitude * std::sin(w.along.x * x + w.along.y * z + w.phase);
    if (w.product) v *= std::sin(w.across.x * x + w.across.y * z + w.acrossPhase);
    return v;
}

}  // namespace

RangeGround::RangeGround(const RangeLayout& layout)
    : shape_(layout.ground), width_(layout.water.streamWidth), lakes_(layout.water.lakes) {
    const std::vector<Vector2>& p = layout.water.stream;
    if (p.size() < 2) return;
    // A smooth curve through the course points, a point every metre or so, the water a little below
    // the meadow it crosses and evened out along the way.
    for (size_t i = 0; i + 1 < p.size(); ++i) {
        Vector2 p0 = p[i == 0 ? 0 : i - 1], p1 = p[i], p2 = p[i + 1], p3 = p[std::min(i + 2, p.size() - 1)];
        // A point every metre or so; a very long span (a far-off bend) gets no more than kMostSteps.
        const int steps = int(std::clamp(glm::length(p2 - p1), 2.0f, float(kMostSteps)));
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
    const Vector2 c = shape_.centre;
    float hills = 0.0f;
    for (const GroundWave& w : shape_.waves) hills += Wave(w, x, z);
    // Calm in the shooting lane, livelier beside it.
    const float calm = shape_.laneCalm;
    float lane = SmoothStep(shape_.laneFrom, shape_.laneTo, std::abs(x)) * (1.0f - calm) + calm;
    float ground = hills * lane;
    // Slopes rise all around the rim and behind the far boards.
    const Vector2 stretch = shape_.rimStretch;
    float rim = std::max(0.0f, glm::length(Vector2((x - c.x) * stretch.x, (z - c.y) * stretch.y)) - shape_.rimRadius);
    float swell = 1.0f - shape_.rimSwell.amplitude + Wave(shape_.rimSwell, x, z);
    ground += rim * rim * shape_.rimRise * swell + std::max(0.0f, z - shape_.backFrom) * shape_.backRise;
    // Mounds (the player's knoll, a hill) and hollows.
    for (const Mound& m : shape_.mounds) {
        ground += m.height * (1.0f - SmoothStep(m.inner, m.outer, glm::length(Vector2(x, z) - m.centre)));
    }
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

const Lake* RangeGround::NearestLake(float x, float z, float& reach) const {
    const Lake* best = nullptr;
    reach = 1e9f;
    for (const Lake& lake : lakes_) {
        const float r = glm::length((Vector2(x, z) - lake.centre) / lake.radius);
        if (r < reach) {
            reach = r;
            best = &lake;
        }
    }
    return best;
}

float RangeGround::Height(float x, float z) const {
    float ground = Rolling(x, z);
    if (!course_.empty()) {
        float d, level;
        Nearest(x, z, d, level);
        const float cut = 1.0f - SmoothStep(width_ * 0.5f, width_ * 0.5f + kBank, d);
        ground = math::LerpUnclamped(ground, std::min(ground, level - kBedDepth), cut);
    }
    for (const Lake& lake : lakes_) {
        // The bed deepens towards the middle; the bank rises back to the rolling ground beyond the edge.
        const float r = glm::length((Vector2(x, z) - lake.centre) / lake.radius);
        const float bank = kBank / std::min(lake.radius.x, lake.radius.y);
        const float cut = 1.0f - SmoothStep(1.0f, 1.0f + bank, r);
        if (cut <= 0.0f) continue;
        const float bed = lake.level - kLakeShelf - std::max(0.0f, lake.depth - kLakeShelf) * (1.0f - std::min(1.0f, r * r));
        ground = math::LerpUnclamped(ground, std::min(ground, bed), cut);
    }
    return ground;
}

float RangeGround::WaterLevel(float x, float z) const {
    float reach;
    const Lake* lake = NearestLake(x, z, reach);
    if (lake && (course_.empty() || reach < 1.3f)) return lake->level;
    float d, level;
    Nearest(x, z, d, level);
    return level;
}

float RangeGround::StreamDistance(float x, float z) const {
    float d, level;
    Nearest(x, z, d, level);
    return d;
}

float RangeGround::ShoreDistance(float x, float z) const {
    float shore = course_.empty() ? 1e9f : StreamDistance(x, z) - width_ * 0.5f;
    for (const Lake& lake : lakes_) {
        const float r = glm::length((Vector2(x, z) - lake.centre) / lake.radius);
        shore = std::min(shore, (r - 1.0f) * std::min(lake.radius.x, lake.radius.y));
    }
    return shore;
}

float RangeGround::Steepness(float x, float z) const {
    constexpr float h = 0.5f;
    const float dx = Height(x + h, z) - Height(x - h, z), dz = Height(x, z + h) - Height(x, z - h);
    return std::sqrt(dx * dx + dz * dz) / (2.0f * h);
}

}  // namespace fw::game
