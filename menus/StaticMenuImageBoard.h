#pragma once
// A board showing a picture handed to it (an opponent's portrait) on the child "Image" of its panel.

#include "menus/MenuBoard.h"
#include "platform/render/Texture.h"

namespace fw::menus {

class StaticMenuImageBoard : public MenuBoard {
public:
    static constexpr float kYAditionalHeight = 0.05f;  // room above and below the panel

    float GetHeight() const override;
    using MenuBoard::Initialize;
    // No icon and no text; the picture when one is given.
    void Initialize(Menu* parentMenu, TexturePtr image);
    // Puts the picture on the panel's "Image"; none leaves it blank.
    void SetImage(TexturePtr image);
};

}  // namespace fw::menus
