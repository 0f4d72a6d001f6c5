#pragma once
// The review prompt's menu: a message and OK, Later and Never. The back key answers Later.

#include "menus/Menu.h"

namespace fw::menus {

class AskForReviewMenu : public Menu {
public:
    void Awake() override;  // names the object, adds the boards
};

}  // namespace fw::menus
