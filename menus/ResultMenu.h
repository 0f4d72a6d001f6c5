#pragma once
// What the four result menus shown between stages share: the opponent's picture above a score text
// and a single Ok board.

#include <string>

#include "menus/Menu.h"
#include "platform/render/TextLayout.h"
#include "platform/render/Texture.h"

namespace fw::menus {

// Stand-in: the image, score and Ok boards are still to come; the picture and text are only kept.
class ResultMenu : public Menu {
public:
    // Puts the texture on the image board (none leaves it empty).
    void SetOpponentPicture(TexturePtr image) { opponentPicture = std::move(image); }
    // Sets the text of the score board.
    void SetTexts(std::string text, TextAlignment alignment) {
        scoreText = std::move(text);
        scoreAlignment = alignment;
    }

    TexturePtr opponentPicture;  // shown on the image board
    std::string scoreText;       // shown on the score board
    TextAlignment scoreAlignment = TextAlignment::Center;

protected:
    void AwakeNamed(const char* objectName);
};

}  // namespace fw::menus
