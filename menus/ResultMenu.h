#pragma once
// What the four result menus shown between stages share: the opponent's picture above a score text
// and a single Ok board.

#include <string_view>

#include "menus/Menu.h"
#include "platform/render/TextLayout.h"
#include "platform/render/Texture.h"

namespace fw::menus {

class StaticMenuBoard;
class StaticMenuImageBoard;

class ResultMenu : public Menu {
public:
    // Puts the texture on the image board (none leaves it blank).
    void SetOpponentPicture(TexturePtr image);
    // Sets the text of the score board.
    void SetTexts(std::string_view text, TextAlignment alignment);

    Ref<StaticMenuImageBoard> opponentImageBoard;
    Ref<StaticMenuBoard> scoreBoard;

protected:
    // Names the object and adds the picture, score and Ok boards.
    void AwakeNamed(const char* objectName);
};

}  // namespace fw::menus
