#pragma once
// A board showing a picture loaded by name from "Menus/Textures/" on its "ImageScreen".

#include <string_view>

#include "menus/StaticMenuBoard.h"

namespace fw::menus {

class ImageMenuBoard : public StaticMenuBoard {
public:
    using StaticMenuBoard::Initialize;
    // A missing picture leaves the screen as the template paints it (and is reported once).
    void Initialize(Menu* parentMenu, std::string_view imageName);
};

}  // namespace fw::menus
