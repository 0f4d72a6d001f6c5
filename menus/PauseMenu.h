#pragma once
// The menu behind the pause button: settings, view controls, back to the main menu, resume.

#include "menus/Menu.h"

namespace fw::menus {

class PauseMenu : public Menu {
public:
    void Awake() override;  // names the object, adds its boards
    // The settings, view-control and calibration menus and the finger-control explanation report here:
    // a changed control scheme rebuilds the view-control menu, the explanation turns its pages, and a
    // finished calibration resumes play at once.
    void OnChildMenuFinished(Command chosenCommand) override;
};

}  // namespace fw::menus
