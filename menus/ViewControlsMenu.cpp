#include "menus/ViewControlsMenu.h"

#include "core/ConfigurationManager.h"
#include "platform/GameObject.h"

namespace fw::menus {

void ViewControlsMenu::Awake() {
    MenuAwake();
    gameObject().SetName("View Controls Menu");
}

void ViewControlsMenu::UpdateViewControls() {
    const core::ConfigurationManager& config = core::ConfigurationManager::Instance();
    chosenCommand_ = !config.hasShownFingerControlTutorial() && !config.isTiltControl()
                         ? Command::ShowFingerControlTutorial1
                         : Command::UpdateViewControls;
    Hide();
}

}  // namespace fw::menus
