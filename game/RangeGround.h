#pragma once
// The shape of a range's ground, from its file: rolling waves calmed along the shooting lane, a rim
// that rises all round, a slope behind, mounds and hollows, the bed of a stream whose water falls
// gently downstream, and lakes.

#include <vector>

#include "game/RangeLayout.h"
#include "platform/Math.h"

namespace fw::game {

class RangeGround {
public:
    explicit RangeGround(const RangeLayout& layout);

    // Ground height at (x, z), the stream's and lakes' beds included.
    float Height(float x, float z) const;
    // Height of the water surface: the lake's at a point in or by a lake, else the stream's nearest point.
    float WaterLevel(float x, float z) const;
    // Metres from (x, z) to the middle of the stream (a large number with no stream).
    float StreamDistance(float x, float z) const;
    // Metres from (x, z) to the nearest water's edge; below zero in the water.
    float ShoreDistance(float x, float z) const;
    // Rise per metre of the ground at (x, z).
    float Steepness(float x, float z) const;
    // The stream's course, finely sampled, at water height.
    const std::vector<Vector3>& waterCourse() const { return course_; }
    float streamWidth() const { return width_; }
    const std::vector<Lake>& lakes() const { return lakes_; }

    // The terrain mesh covers this square around this centre, in this many cells a side.
    float size() const { return shape_.size; }
    int cells() const { return shape_.cells; }
    Vector2 centre() const { return shape_.centre; }

private:
    float Rolling(float x, float z) const;  // the ground before the water is cut
    void Nearest(float x, float z, float& distance, float& level) const;
    // The lake (x, z) is in or nearest by, and how far out: 1 at its edge.
    const Lake* NearestLake(float x, float z, float& reach) const;

    GroundShape shape_;
    std::vector<Vector3> course_;  // x, water level, z
    float width_ = 0.0f;
    std::vector<Lake> lakes_;
};

}  // namespace fw::game
