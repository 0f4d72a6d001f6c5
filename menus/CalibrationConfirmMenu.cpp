#include "menus/CalibrationConfirmMenu.h"

#include "core/TranslationManager.h"
#include "menus/StaticMenuBoard.h"
#include "platform/GameObject.h"

namespace fw::menus {

void CalibrationConfirmMenu::Awake() {
    MenuAwake();
    gameObject().SetName("Calibration Confirm Menu");
    AddMessageAndOk("CalibrationConfirmed", Size::Small);
}

void CalibrationConfirmMenu::AddMessageAndOk(std::string_view textKey, Size size) {
    // Made with the title's key so that it takes the title's one-line scale, then given the message.
    if (StaticMenuBoard* board = AddStaticMenuBoard(IconType::None, "Title", size)) {
        board->SetText(core::TranslationManager::Instance().GetText(textKey), TextAlignment::Left);
    }
    AddCommandMenuBoard(IconType::Ok, Command::Ok);
}

}  // namespace fw::menus
