#pragma once
// The level choice: the opponents whose first stage is open, in the order they come, and Back.
// Built once when it is created; it is created anew each time it is opened.

#include "menus/Menu.h"

namespace fw::menus {

class ResumeMenu : public Menu {
public:
    void Awake() override;  // names the object, adds a board for each opponent open to play
    // Shows the level choice again whatever the child reported (it opens none itself).
    void OnChildMenuFinished(Command chosenCommand) override;
};

}  // namespace fw::menus
