#pragma once
// The view-control menu of the pause menu: tilt or finger aiming, and for tilt aiming its sensitivity,
// its two reversals and the calibration. Built for the control scheme set when it is created: a switch
// of the scheme closes it, and its parent opens a new one.

#include "menus/Menu.h"

namespace fw::menus {

class ViewControlsMenu : public Menu {
public:
    void Awake() override;  // names the object, adds the boards of the current control scheme
    // The tilt/finger switch has turned: the menu closes so that the pause menu rebuilds it for the new
    // scheme, or first explains finger aiming when it has never been explained.
    void UpdateViewControls();
};

}  // namespace fw::menus
