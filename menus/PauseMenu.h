#pragma once
// The menu behind the pause button: settings, view controls, back to the main menu, resume.

#include "menus/Menu.h"

namespace fw::menus {

// Stand-in: the boards and the handling of the settings menus' reports are still to come. Until then
// the back key, a tap or a click anywhere resumes, so that a paused player is never stuck.
class PauseMenu : public Menu {
public:
    void Awake() override;  // names the object
    void Update() override;
};

}  // namespace fw::menus
