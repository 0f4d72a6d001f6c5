#include "menus/TotalGameScoreMenu.h"

#include "platform/GameObject.h"

namespace fw::menus {

void TotalGameScoreMenu::Awake() {
    MenuAwake();
    gameObject().SetName("Total Game Score Menu");
}

}  // namespace fw::menus
