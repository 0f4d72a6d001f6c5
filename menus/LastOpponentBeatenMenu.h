#pragma once
// The result menu shown when the last opponent is beaten.

#include "menus/ResultMenu.h"

namespace fw::menus {

class LastOpponentBeatenMenu : public ResultMenu {
public:
    void Awake() override { AwakeNamed("Last Opponent Beaten Menu"); }
};

}  // namespace fw::menus
