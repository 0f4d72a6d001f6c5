/*
 * Fills the inherited message-and-Ok page with the reset text, on a medium board instead of a
 * small one.
 */
#include "menus/CalibrationResetConfirmMenu.h"

#include "platform/GameObject.h"

namespace fw::menus {

void CalibrationResetConfirmMenu::Awake() {
    MenuAwake();
    gameObject().SetName("Calibration Reset Confirm Menu");
    AddMessageAndOk("CalibrationResetConfirmed", Size::Medium);
}

}  // namespace fw::menus
