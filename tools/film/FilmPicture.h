#pragma once
// One frame of the film as the board shows it: a phone on its side with the game's picture on its
// screen and the player's fingertips on the glass, drawn into a square frame. Only the middle band of
// the square shows on the film board (as high as the board's screen is to its width, 0.9 / 1.6), so
// the phone sits there and the rest is plain ground.

#include <cstdint>
#include <vector>

#include "tools/art/Pictures.h"
#include "tools/film/FilmScript.h"

namespace fw::film {

inline constexpr int kFrameSize = 256;                  // pixels, square
inline constexpr int kSheetSize = 4 * kFrameSize;       // four frames a row, four rows
inline constexpr int kScreenWidth = 192;                // the phone's screen in the frame, pixels
inline constexpr int kScreenHeight = 108;
inline constexpr int kScreenLeft = (kFrameSize - kScreenWidth) / 2;
inline constexpr int kScreenTop = (kFrameSize - kScreenHeight) / 2;
inline constexpr int kGameSupersample = 3;               // the game draws at 3 × the screen's pixels
inline constexpr int kGameWidth = kScreenWidth * kGameSupersample;
inline constexpr int kGameHeight = kScreenHeight * kGameSupersample;

// Where a finger pose lands in the frame (pixels, y down).
Vector2 FrameOfFinger(const FingerPose& finger);

// The frame: `game` is the game's picture, kGameWidth × kGameHeight RGBA rows from the top.
art::Picture FilmFrame(const std::vector<uint8_t>& game, const FilmMoment& moment, bool rightHanded);

// Puts a frame in cell `cell` (row by row from the top-left) of a sheet.
void PlaceInSheet(art::Picture& sheet, const art::Picture& frame, int cell);
art::Picture EmptySheet();

}  // namespace fw::film
