#include "menus/PauseMenu.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"

namespace fw::menus {

void PauseMenu::Awake() {
    MenuAwake();
    gameObject().SetName("Pause Menu");
}

void PauseMenu::Update() {
    Menu::Update();
    if (state_ != State::Shown) return;
    const Input& input = engine().input();
    bool tapped = false;
    for (int i = 0; i < input.touchCount() && !tapped; ++i) tapped = input.GetTouch(i).phase == TouchPhase::Began;
    if (tapped || input.GetMouseButtonDown(MouseButton::Left) || input.backKeyDown()) OnOptionChosen(Command::Resume);
}

}  // namespace fw::menus
