#pragma once
// The colours the ranges, boards and pictures are painted in. Nothing is pure black or pure white.

#include "platform/Math.h"

namespace fw::game::palette {

inline constexpr Color kSky = Color::Hex(0x8EC7E8);
inline constexpr Color kHorizon = Color::Hex(0xDCEBF2);
inline constexpr Color kGrassLight = Color::Hex(0x7FB24A);
inline constexpr Color kGrassDark = Color::Hex(0x5E9A3A);
inline constexpr Color kFoliage = Color::Hex(0x3E6B35);
inline constexpr Color kWood = Color::Hex(0xB7834F);
inline constexpr Color kGrain = Color::Hex(0x8A5A33);
inline constexpr Color kWoodBack = Color::Hex(0xDDBA8C);   // the unpainted, lighter back of a board
inline constexpr Color kEndGrain = Color::Hex(0xA06C42);   // the sawn edge
inline constexpr Color kParchment = Color::Hex(0xEFE2C0);
inline constexpr Color kInk = Color::Hex(0x3B2A1A);
inline constexpr Color kEyeShine = Color::Hex(0xF4EEDC);

// The opponents' own colours are in their descriptions (assets/Opponents/<Level>/Figure.json).
inline constexpr Color kSkin = Color::Hex(0xE9B992);
inline constexpr Color kFreckle = Color::Hex(0xB8683E);
inline constexpr Color kLeather = Color::Hex(0x5A4030);

// The archers' colours: the dye of their arrows' vanes and crests. The player's is the gold of the
// player's score; each opponent's is in his description (its quiver's fletching).
inline constexpr Color kPlayerFletching = Color::Hex(0xB88222);

}  // namespace fw::game::palette
