/*
 * Shows a tip as a diagram, a text and Ok, and on finishing marks it as shown in the
 * configuration.
 */
#include "menus/ShowKeepTargetUpMenu.h"

#include "core/ConfigurationManager.h"
#include "platform/GameObject.h"

namespace fw::menus {

void ShowKeepTargetUpMenu::Awake() {
    MenuAwake();
    gameObject().SetName("Show keep target up Menu");
    AddImageMenuBoard("ArrowDrawBackDiagram");
    AddStaticMenuBoard(IconType::None, "KeepTargetUp", Size::Medium);
    AddCommandMenuBoard(IconType::None, Command::Ok);
}

void ShowKeepTargetUpMenu::Finish() {
    auto& config = core::ConfigurationManager::Instance();
    config.SetHasShownKeepTargetUpTip(true);
    // Sent after the flag is set, so that listeners already read the new value.
    config.SendOnConfigurationChangedEvent();
    Menu::Finish();
}

}  // namespace fw::menus
