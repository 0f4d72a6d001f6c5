/*
 * Keeps a running sum of frame time that starts again at each request to show, before any delay.
 */
#include "menus/LoadingMenu.h"

#include "platform/Time.h"

namespace fw::menus {

void LoadingMenu::Update() {
    showTime_ += time().deltaTime;
    Menu::Update();
}

void LoadingMenu::Show(float delay, std::function<void()> onComplete) {
    showTime_ = 0.0f;
    Menu::Show(delay, std::move(onComplete));
}

}  // namespace fw::menus
