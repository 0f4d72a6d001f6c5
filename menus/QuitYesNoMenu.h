#pragma once
// Asks whether to quit the game: Quit, or Back (which the back key chooses, as on every Back board).

#include "menus/Menu.h"

namespace fw::menus {

class QuitYesNoMenu : public Menu {
public:
    void Awake() override;  // names the object, adds the question and its two answers
};

}  // namespace fw::menus
