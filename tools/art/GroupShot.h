#pragma once
// The five opponents together ("Menus/Textures/GroupShot"), for the total score that closes the game:
// two in the back row, three in front, painted as their portraits are, before the range.

#include <array>

#include "tools/art/Pictures.h"

namespace fw::art {

inline constexpr int kGroupShotWidth = 1024;
inline constexpr int kGroupShotHeight = 512;

// Where one opponent stands: the square his bust is drawn in (pixels, top-left corner and side).
struct GroupPlace {
    int opponent;        // index into Opponents()
    Vector2 at;
    float size;
    Expression face;
};

// In the order they are painted, the back row first.
const std::array<GroupPlace, 5>& GroupPlaces();

Picture GroupShot();

}  // namespace fw::art
