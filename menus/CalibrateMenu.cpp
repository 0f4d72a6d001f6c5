/*
 * Builds the calibration page from one instruction board and three command boards, and ends itself
 * as soon as its child menu has ended.
 */
#include "menus/CalibrateMenu.h"

#include "platform/GameObject.h"

namespace fw::menus {

void CalibrateMenu::Awake() {
    MenuAwake();
    gameObject().SetName("Calibrate Menu");
    AddStaticMenuBoard(IconType::None, "CalibrateInstructions", Size::Medium);
    AddCommandMenuBoard(IconType::Controls, Command::CalibratePosition);
    AddCommandMenuBoard(IconType::Restart, Command::ResetCalibration);
    AddCommandMenuBoard(IconType::Quit, Command::Cancel);
}

void CalibrateMenu::OnChildMenuFinished(Command /*chosenCommand*/) {
    // The child's own command is ignored: its end alone means that play goes on.
    DestroyChildMenu();
    chosenCommand_ = Command::SkipMenusAndContinue;
    Finish();
}

}  // namespace fw::menus
