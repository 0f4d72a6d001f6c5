#pragma once
// The first menu of the game: a new game (or, once the first opponent's second stage is open, the
// level choice), the tutorial, the about pages and, where the game can end itself, Quit. The back key
// asks whether to quit. When it is ready it arms the review prompt, which may come before the menu
// is used.

#include "menus/Menu.h"

namespace fw::menus {

class AskForReviewProcess;

class MainMenu : public Menu {
public:
    static constexpr int32_t kLaunchesBeforeFirstReviewPrompt = 20;
    static constexpr double kHoursBeforeFirstReviewPrompt = 200.0;
    static constexpr double kHoursBetweenReviewPrompts = 200.0;

    void Awake() override;  // names the object, adds the boards
    // Cross-fades to the menu song and puts Continue or NewGame on the first command board as the
    // progress now says, then shows the menu.
    void Show(float delay, std::function<void()> onComplete) override;
    // Ready: arms the review prompt; when it is due the menu steps aside for it and comes back after.
    void OnMenuReady() override;
    // The back key asks whether to quit (where the game can quit).
    void CheckEscapeKey() override;
    void Finish() override;
    // Shows the main menu again whatever the child reported.
    void OnChildMenuFinished(Command chosenCommand) override;

    Ref<CommandMenuBoard> newGameOrContinueBoard;  // the first command board
    bool showingResume = false;                    // it shows Continue

private:
    bool reviewPromptPending_ = false;  // the menu is stepping aside for the review prompt
};

}  // namespace fw::menus
