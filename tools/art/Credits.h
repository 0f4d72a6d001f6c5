#pragma once
// The credits' portraits ("Menus/Textures/<Name>_credits"): the three people who made the game, on
// parchment like the opponents', each with the tools of the trade beside the frame.

#include <string_view>
#include <vector>

#include "tools/art/Pictures.h"

namespace fw::art {

struct CreditsPortrait {
    std::string_view name;  // "Rudlo": the file is Rudlo_credits.png
    const Character& who;
    Picture (*paint)();
};

// Rudlo the modeller, Vemko the all-rounder, Kesti the coder, in the order the credits show them.
const std::vector<CreditsPortrait>& CreditsPortraits();

}  // namespace fw::art
