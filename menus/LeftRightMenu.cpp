/*
 * Asks for the player's handedness with one question and two answers, and stores the choice on
 * finishing.
 */
#include "menus/LeftRightMenu.h"

#include "core/ConfigurationManager.h"
#include "platform/GameObject.h"

namespace fw::menus {

void LeftRightMenu::Awake() {
    MenuAwake();
    gameObject().SetName("Left-Right Menu");
    AddStaticMenuBoard(IconType::Question, "LeftOrRight", Size::Small);
    AddCommandMenuBoard(IconType::LeftHanded, Command::LeftHanded);
    AddCommandMenuBoard(IconType::RightHanded, Command::RightHanded);
}

void LeftRightMenu::Finish() {
    auto& config = core::ConfigurationManager::Instance();
    // Any command other than RightHanded is stored as left-handed.
    config.SetIsRightHanded(chosenCommand_ == Command::RightHanded);
    config.SetAskedHandedness(true);
    // Sent after both setters, so listeners read the new values.
    config.SendOnConfigurationChangedEvent();
    Menu::Finish();
}

}  // namespace fw::menus
