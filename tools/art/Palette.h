#pragma once
// The colours the pictures share (the game's palette and a few more) and small colour sums.

#include <algorithm>

#include "game/ArtPalette.h"
#include "platform/Math.h"

namespace fw::art::palette {

using namespace fw::game::palette;  // the colours the game paints its ranges and boards in

inline constexpr Color kTargetRed = Color::Hex(0xC8453A);
inline constexpr Color kStraw = Color::Hex(0xE2C46E);
inline constexpr Color kCream = Color::Hex(0xF2ECDC);

}  // namespace fw::art::palette

namespace fw::art {

inline Color Mix(const Color& a, const Color& b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return Color(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t);
}

inline Color Scaled(const Color& c, float f) { return Color(c.r * f, c.g * f, c.b * f, c.a); }

inline Color WithAlpha(const Color& c, float a) { return Color(c.r, c.g, c.b, a); }

}  // namespace fw::art
