#pragma once
// The total score of the five opponents, shown after the last one is beaten, under their group picture.

#include <string_view>

#include "menus/Menu.h"
#include "platform/render/TextLayout.h"

namespace fw::menus {

class StaticMenuBoard;
class StaticMenuImageBoard;

class TotalGameScoreMenu : public Menu {
public:
    void Awake() override;  // names the object, adds the group picture, the score and Ok
    // Sets the text of the score board.
    void SetTexts(std::string_view text, TextAlignment alignment);

    Ref<StaticMenuImageBoard> opponentsImageBoard;
    Ref<StaticMenuBoard> scoreBoard;
};

}  // namespace fw::menus
