#pragma once
// The menu behind the pause button: settings, view controls, back to the main menu, resume.

#include "menus/Menu.h"

namespace fw::menus {

// Stand-in: only the title and the Resume board (which the back key chooses too); the settings, view
// control and main menu boards come with the menus they open.
class PauseMenu : public Menu {
public:
    void Awake() override;  // names the object, adds its boards
};

}  // namespace fw::menus
