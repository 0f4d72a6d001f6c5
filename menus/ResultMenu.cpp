#include "menus/ResultMenu.h"

#include "platform/GameObject.h"

namespace fw::menus {

void ResultMenu::AwakeNamed(const char* objectName) {
    MenuAwake();
    gameObject().SetName(objectName);
}

}  // namespace fw::menus
