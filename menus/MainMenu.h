#pragma once
// The first menu of the game: new game or continue, the tutorial, the about pages.

#include "menus/Menu.h"

namespace fw::menus {

// Stand-in: the boards, the new-game/continue board exchange and the review prompt are still to come.
class MainMenu : public Menu {
public:
    void Awake() override;  // names the object
    // Cross-fades to the menu song, then shows the menu.
    void Show(float delay, std::function<void()> onComplete) override;
    // Shows the main menu again whatever the child reported.
    void OnChildMenuFinished(Command chosenCommand) override;
};

}  // namespace fw::menus
