#pragma once
// The menu boards' icons ("Menus/Icons/<Name>Icon"): simple symbols in the boards' ink on a clear
// ground, kIconSize pixels square, centred on the box their paint covers, bold enough to read on a
// board that shows them 40 pixels tall.

#include <string_view>
#include <vector>

#include "tools/art/Pictures.h"

namespace fw::art {

class IconPen;

inline constexpr int kIconSize = 256;

struct IconDesign {
    std::string_view name;          // "SoundOn": the file is SoundOnIcon.png
    void (*draw)(IconPen& pen);     // in picture pixels, before centring
    // Whose box places this one: an off icon sits where its on icon does, so that a board turning
    // from one face to the other shows the symbol in the same place. Null: its own.
    void (*placeLike)(IconPen& pen) = nullptr;
    float nudgeX = 0.0f;            // optical correction after centring (a triangle looks left of its box)
};

// Every icon, in the order the menus number them.
const std::vector<IconDesign>& MenuIcons();
Picture IconPicture(const IconDesign& icon);

}  // namespace fw::art
