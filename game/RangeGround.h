#pragma once
// The shape of the Wilbur meadow: rolling ground that lies calm where the boards stand and rises to
// wooded slopes at the rim, cut by a stream whose water falls gently downstream.

#include <vector>

#include "platform/Math.h"

namespace fw::game {

struct RangeLayout;

class RangeGround {
public:
    explicit RangeGround(const RangeLayout& layout);

    // Ground height at (x, z), the stream bed included.
    float Height(float x, float z) const;
    // Height of the water surface at the point of the stream nearest to (x, z).
    float WaterLevel(float x, float z) const;
    // Metres from (x, z) to the middle of the stream (a large number with no stream).
    float StreamDistance(float x, float z) const;
    // The stream's course, finely sampled, at water height.
    const std::vector<Vector3>& waterCourse() const { return course_; }
    float streamWidth() const { return width_; }

    // The terrain mesh covers this square around this centre.
    static constexpr float kSize = 180.0f;
    static constexpr int kCells = 70;
    static Vector2 centre() { return {0.0f, 40.0f}; }

private:
    float Rolling(float x, float z) const;  // the ground before the stream is cut
    void Nearest(float x, float z, float& distance, float& level) const;

    std::vector<Vector3> course_;  // x, water level, z
    float width_ = 0.0f;
};

}  // namespace fw::game
