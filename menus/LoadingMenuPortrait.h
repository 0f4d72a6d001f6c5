#pragma once
// The loading menu of an opponent level: the opponent's intro picture and name. The credits use it
// to present the people who made the game.

#include <string>

#include "menus/LoadingMenu.h"
#include "platform/render/Texture.h"

namespace fw::menus {

class LoadingMenuPortrait : public LoadingMenu {
public:
    void Awake() override;  // names the object; the picture board and the spinning board
    // Shows the current level's intro picture and the opponent's name.
    void Show(float delay, std::function<void()> onComplete) override;
    // Shows a picture and a text.
    void Show(TexturePtr image, std::string text, float delay, std::function<void()> onComplete);

    Ref<StaticMenuImageBoard> opponentImageBoard;
};

}  // namespace fw::menus
