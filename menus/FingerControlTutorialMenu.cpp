/*
 * Builds one page of a two-page explanation: Awake lays the shared title, then SetStage adds that
 * page's text and an Ok that leads on.
 */
#include "menus/FingerControlTutorialMenu.h"

#include "core/ConfigurationManager.h"
#include "platform/GameObject.h"

namespace fw::menus {

void FingerControlTutorialMenu::Awake() {
    MenuAwake();
    gameObject().SetName("Finger Control Tutorial Menu");
    AddStaticMenuBoard(IconType::None, "FingerControlTitle", Size::Small);
}

// Boards are added and none removed, so a second call would stack both pages in one menu.
void FingerControlTutorialMenu::SetStage(int stage) {
    if (stage == 1) {
        AddStaticMenuBoard(IconType::None, "FingerControlTutorial1", Size::Medium);
        AddCommandMenuBoard(IconType::Ok, Command::ShowFingerControlTutorial2);
        return;
    }
    AddStaticMenuBoard(IconType::None, "FingerControlTutorial2", Size::Medium);
    AddCommandMenuBoard(IconType::Ok, Command::UpdateViewControls);
    core::ConfigurationManager::Instance().SetHasShownFingerControlTutorial(true);
}

}  // namespace fw::menus
