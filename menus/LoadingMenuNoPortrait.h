#pragma once
// The loading menu of the tutorial: only a spinning "Loading" board.

#include "menus/LoadingMenu.h"

namespace fw::menus {

class LoadingMenuNoPortrait : public LoadingMenu {
public:
    // Names the object and adds the board. This menu drops into view from above: its slider hangs high
    // and goes down, on its middle pole alone.
    void Awake() override;
};

}  // namespace fw::menus
