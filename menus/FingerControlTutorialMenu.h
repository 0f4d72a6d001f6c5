#pragma once
// The two pages that explain finger aiming, shown the first time the player picks it: page 1 (look
// around by dragging) leads to page 2 (a second finger draws and shoots), whose Ok rebuilds the
// view-control menu. Reaching page 2 counts as having been shown the explanation.

#include "menus/Menu.h"

namespace fw::menus {

class FingerControlTutorialMenu : public Menu {
public:
    void Awake() override;  // names the object, adds the title; SetStage adds the rest
    // Page 1, or page 2 for any other number. Call once, before the menu shows.
    void SetStage(int stage);
    // The page a command of the explanation opens (1 for ShowFingerControlTutorial1, else 2).
    static int StageOf(Command command) { return command == Command::ShowFingerControlTutorial1 ? 1 : 2; }
};

}  // namespace fw::menus
