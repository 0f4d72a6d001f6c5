#include "menus/IngameMenu.h"

namespace fw::menus {

Ref<IngameMenu> IngameMenu::instance_;

void IngameMenu::Awake() { instance_ = this; }

void IngameMenu::OnDestroy() {
    if (instance_.get() == this) instance_.reset();
}

bool IngameMenu::ProcessTouchBegan(int /*fingerId*/, const Vector2& p) {
    return isEnabled && p.x >= pauseButtonMin.x && p.y >= pauseButtonMin.y && p.x < pauseButtonMax.x &&
           p.y < pauseButtonMax.y;
}

void IngameMenu::Disable(bool /*setPositionToShown*/) { isEnabled = false; }

}  // namespace fw::menus
