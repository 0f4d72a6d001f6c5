#include "menus/QuitYesNoMenu.h"

#include "platform/GameObject.h"

namespace fw::menus {

void QuitYesNoMenu::Awake() {
    MenuAwake();
    gameObject().SetName("Quit yes/no Menu");
}

}  // namespace fw::menus
