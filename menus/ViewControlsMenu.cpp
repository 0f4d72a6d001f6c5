/*
 * Builds the boards once from the settings as they are in Awake, and sets the command with which
 * the menu closes. The boards under the tilt switch are added only for tilt control, so a change
 * of scheme shows in a newly built menu, not in this one.
 */
#include "menus/ViewControlsMenu.h"

#include "core/ConfigurationManager.h"
#include "platform/GameObject.h"

namespace fw::menus {

void ViewControlsMenu::Awake() {
    MenuAwake();
    gameObject().SetName("View Controls Menu");
    AddStaticMenuBoard(IconType::None, "ViewControls", Size::Small);
    AddOnOffMenuBoard("isTiltControl", IconType::None, IconType::None, "tiltControl", "fingerControl");
    if (core::ConfigurationManager::Instance().isTiltControl()) {
        AddOnOffMenuBoard("isLowSensitivity", IconType::TiltSlow, IconType::TiltFast, "sensitivityLow",
                          "sensitivityHigh");
        AddOnOffMenuBoard("isHorizTiltReversed", IconType::HorizTilt, IconType::HorizTilt, "horizTiltReversed",
                          "horizTiltNotReversed");
        AddOnOffMenuBoard("isVertTiltReversed", IconType::VertTilt, IconType::VertTilt, "vertTiltReversed",
                          "vertTiltNotReversed");
        AddCommandMenuBoard(IconType::Controls, Command::CalibrateMenu);
    }
    AddCommandMenuBoard(IconType::Restart, Command::Back);
}

void ViewControlsMenu::UpdateViewControls() {
    const core::ConfigurationManager& config = core::ConfigurationManager::Instance();
    // The tutorial is chosen only while finger control is on and its tutorial has not been shown;
    // with tilt control on, the tutorial flag makes no difference.
    chosenCommand_ = !config.hasShownFingerControlTutorial() && !config.isTiltControl()
                         ? Command::ShowFingerControlTutorial1
                         : Command::UpdateViewControls;
    Hide();
}

}  // namespace fw::menus
