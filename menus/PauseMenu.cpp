/*
 * Builds the pause column once on waking and then decides what follows when a child menu reports
 * back. The child is destroyed first in every case; after that the menu opens another child,
 * finishes itself or shows its own boards again.
 */
#include "menus/PauseMenu.h"

#include "menus/FingerControlTutorialMenu.h"
#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace fw::menus {

void PauseMenu::Awake() {
    MenuAwake();
    gameObject().SetName("Pause Menu");
    AddStaticMenuBoard(IconType::None, "Pause", Size::Small);
    AddCommandMenuBoard(IconType::Cog, Command::Settings);
    AddCommandMenuBoard(IconType::View, Command::ViewControls);
    AddCommandMenuBoard(IconType::MainMenu, Command::MainMenu);
    if (engine().device().canQuit()) AddCommandMenuBoard(IconType::Quit, Command::Quit);
    AddCommandMenuBoard(IconType::Play, Command::Resume);
}

void PauseMenu::OnChildMenuFinished(Command chosenCommand) {
    DestroyChildMenu();
    switch (chosenCommand) {
        case Command::UpdateViewControls: OpenViewControlsMenu(); return;
        case Command::ShowFingerControlTutorial1:
        case Command::ShowFingerControlTutorial2: {
            const int stage = FingerControlTutorialMenu::StageOf(chosenCommand);
            // The page arrives as a plain Menu, hence the cast; the stage is captured by value, so
            // the callback does not depend on this function's locals.
            OpenChildMenu("Menus/FingerControlTutorialMenu", [stage](Menu& page) {
                if (auto* explanation = dynamic_cast<FingerControlTutorialMenu*>(&page)) explanation->SetStage(stage);
            });
            return;
        }
        case Command::SkipMenusAndContinue:
            // The child's command becomes this menu's own choice before Finish, so that it is
            // already set when the menu ends.
            chosenCommand_ = chosenCommand;
            Finish();
            return;
        default: Show(0.0f, {}); return;
    }
}

}  // namespace fw::menus
