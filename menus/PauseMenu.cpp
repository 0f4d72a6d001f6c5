#include "menus/PauseMenu.h"

#include "platform/GameObject.h"

namespace fw::menus {

void PauseMenu::Awake() {
    MenuAwake();
    gameObject().SetName("Pause Menu");
    AddStaticMenuBoard(IconType::None, "Pause", Size::Small);
    AddCommandMenuBoard(IconType::Play, Command::Resume);
}

}  // namespace fw::menus
