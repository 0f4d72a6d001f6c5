#pragma once
// The total score of the five opponents, shown after the last one is beaten.

#include <string>

#include "menus/Menu.h"
#include "platform/render/TextLayout.h"

namespace fw::menus {

// Stand-in: the group picture, score and Ok boards are still to come; the text is only kept.
class TotalGameScoreMenu : public Menu {
public:
    void Awake() override;  // names the object
    void SetTexts(std::string text, TextAlignment alignment) {
        scoreText = std::move(text);
        scoreAlignment = alignment;
    }

    std::string scoreText;
    TextAlignment scoreAlignment = TextAlignment::Center;
};

}  // namespace fw::menus
