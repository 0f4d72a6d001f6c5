#pragma once
// The menu behind the pause button: settings, view controls, back to the main menu, resume.

#include "menus/Menu.h"

namespace fw::menus {

// Stand-in: the boards and the handling of the settings menus' reports are still to come.
class PauseMenu : public Menu {
public:
    void Awake() override;  // names the object
};

}  // namespace fw::menus
