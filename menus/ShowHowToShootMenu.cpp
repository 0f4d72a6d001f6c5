/*
 * Fills the shooting lesson with the film for a right- or left-handed player, then a text worded
 * for the controls in use, then Ok.
 */
#include "menus/ShowHowToShootMenu.h"

#include <string>

#include "core/ConfigurationManager.h"
#include "menus/TutorialMenu.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"

namespace fw::menus {

void ShowHowToShootMenu::Awake() {
    MenuAwake();
    gameObject().SetName("Show how to shoot Menu");
    const auto& sheets =
        core::ConfigurationManager::Instance().isRightHanded() ? kRightHandedSheets : kLeftHandedSheets;
    // An empty film board would be a blank frame over the text.
    const std::string first = "VideoTextures/" + std::string(sheets[0]);
    if (engine().resources().Locate(first, {".png"})) {
        AddVideoMenuBoard(sheets[0], sheets[1], sheets[2]);
    } else {
        engine().resources().ReportMissing(first);
    }
    // Under mouse controls the key becomes "HowToShoot_Mouse"; finger aiming has no wording of its
    // own here and gets the plain key.
    AddStaticMenuBoard(IconType::None, TutorialMenu::TextKeyFor("HowToShoot"), Size::Medium);
    AddCommandMenuBoard(IconType::None, Command::Ok);
}

}  // namespace fw::menus
