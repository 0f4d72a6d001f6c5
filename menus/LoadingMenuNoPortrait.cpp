#include "menus/LoadingMenuNoPortrait.h"

#include "platform/GameObject.h"

namespace fw::menus {

void LoadingMenuNoPortrait::Awake() {
    MenuAwake();
    gameObject().SetName("LoadingMenuNoPortrait");
    shownOffset = -1.5f;
}

}  // namespace fw::menus
