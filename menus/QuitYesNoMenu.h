#pragma once
// Asks whether to quit the game.

#include "menus/Menu.h"

namespace fw::menus {

// Stand-in: the boards and the back key are still to come.
class QuitYesNoMenu : public Menu {
public:
    void Awake() override;  // names the object
};

}  // namespace fw::menus
