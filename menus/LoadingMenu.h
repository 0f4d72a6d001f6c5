#pragma once
// A menu that stands in front of the camera while a level loads, a board spinning on it; it counts how
// long it has been shown.

#include "menus/Menu.h"

namespace fw::menus {

class LoadingMenu : public Menu {
public:
    void Update() override;  // showTime grows by the frame time
    // Restarts showTime, then shows the menu.
    void Show(float delay, std::function<void()> onComplete) override;

    // Seconds since the menu was last asked to show.
    float showTime() const { return showTime_; }

    Ref<SpinningMenuBoard> spinningMenuBoard;  // "Loading", or the credited person

protected:
    float showTime_ = 0.0f;
};

}  // namespace fw::menus
