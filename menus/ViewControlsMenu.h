#pragma once
// The view-control menu of the pause menu: tilt or finger aiming, and for tilt aiming its sensitivity,
// its reversals and the calibration.

#include "menus/Menu.h"

namespace fw::menus {

// Stand-in: the boards are still to come; the switch of the control scheme is in place.
class ViewControlsMenu : public Menu {
public:
    void Awake() override;  // names the object
    // The tilt/finger switch has turned: the menu closes so that the pause menu rebuilds it for the new
    // scheme, or first explains finger aiming when it has never been explained.
    void UpdateViewControls();
};

}  // namespace fw::menus
