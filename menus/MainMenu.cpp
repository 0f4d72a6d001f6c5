/*
 * Builds the first menu and brings its first command board in line with the player's progress each
 * time it is shown. Chosen commands are left to Menu::Finish. The review prompt takes a detour:
 * OnMenuReady sets a flag and hides the menu, the slide-out ends in Finish, and Finish starts the
 * prompt, whose callback shows the menu again.
 */
#include "menus/MainMenu.h"

#include "core/ConfigurationManager.h"
#include "core/MusicManager.h"
#include "core/ReviewPrompt.h"
#include "core/TranslationManager.h"
#include "menus/AskForReviewProcess.h"
#include "menus/CommandMenuBoard.h"
#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"

namespace fw::menus {

namespace {

bool WilburTwoUnlocked() {
    return core::ConfigurationManager::Instance().GetIsUnlocked(core::Level::Wilbur, core::Stage::Two);
}

}  // namespace

void MainMenu::Awake() {
    MenuAwake();
    gameObject().SetName("MainMenu");
    showingResume = WilburTwoUnlocked();
    AddStaticMenuBoard(IconType::None, "Fletchwin", Size::Small);
    newGameOrContinueBoard = AddCommandMenuBoard(IconType::None, showingResume ? Command::Continue : Command::NewGame);
    AddCommandMenuBoard(IconType::None, Command::Tutorial);
    AddCommandMenuBoard(IconType::None, Command::About);
    if (engine().device().canQuit()) AddCommandMenuBoard(IconType::None, Command::Quit);
}

void MainMenu::Show(float delay, std::function<void()> onComplete) {
    if (core::MusicManager* music = core::MusicManager::instance()) {
        music->FadeTo(core::MusicManager::Song::MainMenu, 2.0f, true);
    }
    const bool unlocked = WilburTwoUnlocked();
    if (unlocked != showingResume) {
        // The new board takes the old one's place in the column. showingResume changes only when
        // the swap worked, so a failed one is tried again at the next Show.
        if (CommandMenuBoard* board = ReplaceCommandMenuBoard(newGameOrContinueBoard.get(), IconType::Play,
                                                              unlocked ? Command::Continue : Command::NewGame)) {
            newGameOrContinueBoard = board;
            showingResume = unlocked;
        }
    }
    Menu::Show(delay, std::move(onComplete));
}

void MainMenu::OnMenuReady() {
    Menu::OnMenuReady();
    core::ReviewPrompt::Conditions conditions;
    conditions.launchesBeforeFirstPrompt = kLaunchesBeforeFirstReviewPrompt;
    conditions.hoursBeforeFirstPrompt = kHoursBeforeFirstReviewPrompt;
    conditions.hoursBetweenPrompts = kHoursBetweenReviewPrompts;
    conditions.title = core::TranslationManager::Instance().GetText("AskForReviewTitle");
    conditions.message = core::TranslationManager::Instance().GetText("AskForReviewMessage");
    core::ConfigurationManager& config = core::ConfigurationManager::Instance();
    const core::ReviewPrompt::Date now = core::ReviewPrompt::Now();
    // With no review process nothing is marked as prompted, so a due prompt stays due for a later
    // visit.
    if (!core::ReviewPrompt::IsDue(config, conditions, now) || !AskForReviewProcess::instance()) return;
    core::ReviewPrompt::MarkPrompted(config, now);
    reviewPromptPending_ = true;
    // None, so that Menu::Finish starts nothing of its own when the slide-out ends.
    chosenCommand_ = Command::None;
    Hide();
}

void MainMenu::CheckEscapeKey() {
    if (!engine().input().backKeyDown() || !engine().device().canQuit()) return;
    chosenCommand_ = Command::ShowQuitYesNo;
    Hide();
}

void MainMenu::Finish() {
    if (!reviewPromptPending_) {
        Menu::Finish();
        return;
    }
    // Cleared first, so that the next Finish, after the menu has come back, acts on the chosen
    // command again.
    reviewPromptPending_ = false;
    Transform* camera = cameraTransform();
    Menu::Finish();  // None: the level catalogue ignores it
    Ref<MainMenu> self(this);
    if (AskForReviewProcess* review = AskForReviewProcess::instance()) {
        review->AskForReview(camera, [self] {
            if (self) self->Show(0.0f, {});
        });
    }
}

void MainMenu::OnChildMenuFinished(Command /*chosenCommand*/) {
    // Unlike in Menu::OnChildMenuFinished, SkipMenusAndContinue is not passed further up from
    // here.
    DestroyChildMenu();
    Show(0.0f, {});
}

}  // namespace fw::menus
