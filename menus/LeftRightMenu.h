#pragma once
// The handedness question asked before the first game.

#include "menus/Menu.h"

namespace fw::menus {

// Stand-in: the boards are still to come.
class LeftRightMenu : public Menu {
public:
    void Awake() override;  // names the object
    // Stores the chosen hand and that the question was asked, then reports the choice.
    void Finish() override;
};

}  // namespace fw::menus
