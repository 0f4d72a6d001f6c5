#include "menus/LeftRightMenu.h"

#include "core/ConfigurationManager.h"
#include "platform/GameObject.h"

namespace fw::menus {

void LeftRightMenu::Awake() {
    MenuAwake();
    gameObject().SetName("Left-Right Menu");
}

void LeftRightMenu::Finish() {
    auto& config = core::ConfigurationManager::Instance();
    config.SetIsRightHanded(chosenCommand_ == Command::RightHanded);
    config.SetAskedHandedness(true);
    config.SendOnConfigurationChangedEvent();
    Menu::Finish();
}

}  // namespace fw::menus
