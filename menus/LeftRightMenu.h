#pragma once
// The handedness question asked before the first game.

#include "menus/Menu.h"

namespace fw::menus {

class LeftRightMenu : public Menu {
public:
    void Awake() override;  // names the object, asks the question on two boards
    // Stores the chosen hand and that the question was asked, then reports the choice.
    void Finish() override;
};

}  // namespace fw::menus
