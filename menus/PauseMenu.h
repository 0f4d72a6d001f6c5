#pragma once
// The menu behind the pause button: the settings, the view controls, back to the main menu, Quit
// (where the game can end itself) and Resume (which the back key chooses too).

#include "menus/Menu.h"

namespace fw::menus {

class PauseMenu : public Menu {
public:
    void Awake() override;  // names the object, adds its boards
    // A child came back: a changed control scheme rebuilds the view-control menu, the finger-control
    // explanation opens its page, a skip resumes play at once; anything else shows the pause menu again.
    void OnChildMenuFinished(Command chosenCommand) override;
};

}  // namespace fw::menus
