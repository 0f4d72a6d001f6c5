#pragma once
// The opponents' pictures as the game loads them: the portrait sheet ("Opponents/<Level>/boardFaces":
// seven faces in a row, 119/1024 of the width apart, each 118 pixels square at the top of a
// 1024 × 128 sheet) and the intro, win and lose parchments of the menus.

#include <cstdint>
#include <functional>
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

inline constexpr int kParchmentSize = 512;

enum class Parchment { Intro, Win, Lose };

Picture FaceSheet(const Character& who);
Picture ParchmentPicture(const Character& who, Parchment kind);

// Warm paper with soft stains and a darker rim, as RGBA rows from the top.
std::vector<uint8_t> Paper(int width, int height, uint32_t seed);
// The ink frame of a parchment, with rings at the corners; `unit` sets its margins and weights (the
// side of a square sheet).
void ParchmentBorder(Canvas& canvas, float unit);

// Paints more of a bust in the portrait's square (top-left corner, side), inside the oval frame.
using BustExtra = std::function<void(Canvas& canvas, Vector2 at, float size)>;

// Paper, border and the bust in its oval frame, on a square canvas: what every portrait parchment
// starts from. `behind` paints before the bust (long hair), `over` after it (a hat, an apron).
void DrawPortraitParchment(Canvas& canvas, const Character& who, Expression face, uint32_t paperSeed, const BustExtra& behind = {},
                           const BustExtra& over = {});

}  // namespace fw::art
