#pragma once
// The result menu shown after a won stage that is not the level's last.

#include "menus/ResultMenu.h"

namespace fw::menus {

class NextTurnMenu : public ResultMenu {
public:
    void Awake() override { AwakeNamed("Next Turn Menu"); }
};

}  // namespace fw::menus
