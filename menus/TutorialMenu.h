#pragma once
// The tutorial's message before each step: a title, the text and Ok. One menu is made for each message.

#include "menus/Menu.h"
#include "menus/TutorialState.h"

namespace fw::menus {

class TutorialMenu : public Menu {
public:
    void Awake() override;  // names the object; the boards come with SetState

    // Adds the boards of that step's message; a step without a message gets none.
    void SetState(TutorialState state);
    // The text key shown for a message key: its mouse or finger-control wording where the player
    // aims that way and the text has one, else the key itself.
    static std::string_view TextKeyFor(std::string_view key);
};

}  // namespace fw::menus
