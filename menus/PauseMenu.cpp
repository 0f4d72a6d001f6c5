#include "menus/PauseMenu.h"

#include "platform/GameObject.h"

namespace fw::menus {

void PauseMenu::Awake() {
    MenuAwake();
    gameObject().SetName("Pause Menu");
}

}  // namespace fw::menus
