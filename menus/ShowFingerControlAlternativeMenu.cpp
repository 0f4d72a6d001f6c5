/*
 * Shows a tip with a single Ok board and records, as the menu finishes, that the tip has been
 * shown.
 */
#include "menus/ShowFingerControlAlternativeMenu.h"

#include "core/ConfigurationManager.h"
#include "platform/GameObject.h"

namespace fw::menus {

void ShowFingerControlAlternativeMenu::Awake() {
    MenuAwake();
    gameObject().SetName("Show finger control alternativeMenu");
    AddStaticMenuBoard(IconType::None, "FingerControlAlternative", Size::Medium);
    AddCommandMenuBoard(IconType::None, Command::Ok);
}

void ShowFingerControlAlternativeMenu::Finish() {
    auto& config = core::ConfigurationManager::Instance();
    // Recorded before the base finishes the menu, so whatever the finish sets off already finds
    // the tip marked as shown.
    config.SetHasShownFingerControlTip(true);
    config.SendOnConfigurationChangedEvent();
    Menu::Finish();
}

}  // namespace fw::menus
