#pragma once
// Where things stand on a range, read from its layout file (assets/Levels/<Level>.json): the two
// archers' places, the boards of each stage (some carried along a path of keyframes), and the
// scenery: the stream's course, trees, rocks, the fence and the flower patches. Heights in the file
// are metres above the ground at that spot.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"

namespace fw::game {

struct PathKey {
    float time = 0.0f;   // seconds from the start of the path
    Vector3 position;    // x, height above the ground, z
};

struct BoardPlacement {
    std::string templateName;  // "Target_Boar", ...
    int stage = 1;             // 1 or 2
    std::string band;          // "near", "middle" or "far": how far from the player it stands
    Vector3 position;          // x, height above the ground, z; the first key for a board on a path
    float yaw = 0.0f;          // degrees about +y
    std::vector<PathKey> path; // empty: it stands still
    bool loop = false;         // the path starts over at its end
    bool onWater = false;      // heights are above the water, not the ground
    float scale = 1.0f;        // the board's size against its board file's, so a far one still reads
};

struct Placement {
    Vector3 position;     // x, height above the ground, z
    float yaw = 0.0f;     // degrees
};

struct ScatterItem {
    Vector2 position;     // x, z
    float scale = 1.0f;
    int kind = 0;         // which variant (tree species, flower colour set)
};

struct FlowerPatch {
    Vector2 centre;
    float radius = 1.0f;
    int count = 0;
};

struct RangeLayout {
    Placement player;
    Placement opponent;
    std::optional<Vector3> weatherVane;   // x, height above the ground, z; none: no vane
    std::vector<BoardPlacement> boards;
    std::vector<Vector2> stream;          // the stream's course, x and z, upstream first
    float streamWidth = 2.5f;             // metres of water
    std::vector<ScatterItem> trees;
    std::vector<ScatterItem> rocks;
    std::vector<ScatterItem> bushes;
    std::vector<Vector2> fence;           // posts along this line, x and z
    std::vector<FlowerPatch> flowers;
};

// Parses a layout; on bad input returns nothing and sets error to a message naming the problem.
std::optional<RangeLayout> ParseRangeLayout(std::string_view json, std::string& error);

}  // namespace fw::game
