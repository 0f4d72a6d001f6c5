#pragma once
// The opponents' pictures as the game loads them: the portrait sheet ("Opponents/<Level>/boardFaces":
// seven faces in a row, 119/1024 of the width apart, each 118 pixels square at the top of a
// 1024 × 128 sheet) and the intro, win and lose parchments of the menus.

#include <cstdint>
#include <vector>

#include "tools/art/Portrait.h"

namespace fw::art {

struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // rows from the top
};

inline constexpr int kSheetWidth = 1024;
inline constexpr int kSheetHeight = 128;
inline constexpr int kCellStride = 119;  // pixels from one face to the next
inline constexpr int kCellSize = 118;    // the texture window: 0.115234375 of the width, 0.921875 of the height

enum class Parchment { Intro, Win, Lose };

Picture FaceSheet(const Character& who);
Picture ParchmentPicture(const Character& who, Parchment kind);

}  // namespace fw::art
