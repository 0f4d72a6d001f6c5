/*
 * Builds the level choice on waking from the unlock state of each level's first stage. The boards
 * are not updated afterwards, so a level unlocked later appears only in a newly made menu.
 */
#include "menus/ResumeMenu.h"

#include "core/ConfigurationManager.h"
#include "platform/GameObject.h"

namespace fw::menus {

void ResumeMenu::Awake() {
    MenuAwake();
    gameObject().SetName("ResumeMenu");
    const core::ConfigurationManager& config = core::ConfigurationManager::Instance();
    auto open = [&config](core::Level level) { return config.GetIsUnlocked(level, core::Stage::One); };
    AddStaticMenuBoard(IconType::None, "Resume", Size::Small);
    // Added without asking, so the choice has at least one opponent.
    AddCommandMenuBoard(IconType::None, Command::WilburTheNovice);
    if (open(core::Level::Bjorn)) AddCommandMenuBoard(IconType::None, Command::BjornTheMighty);
    // The last two are asked about only inside this test: with Albert open but Fitzroy closed,
    // neither gets a board.
    if (open(core::Level::Fitzroy)) {
        AddCommandMenuBoard(IconType::None, Command::FitzroyTheSwift);
        if (open(core::Level::Albert)) AddCommandMenuBoard(IconType::None, Command::AlbertTheAccurate);
        if (open(core::Level::Leonard)) AddCommandMenuBoard(IconType::None, Command::LeonardTheAble);
    }
    AddCommandMenuBoard(IconType::Restart, Command::Back);
}

void ResumeMenu::OnChildMenuFinished(Command /*chosenCommand*/) {
    DestroyChildMenu();
    Show(0.0f, {});
}

}  // namespace fw::menus
