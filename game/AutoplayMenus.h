#pragma once
// The autoplay bot's hand on the menus: it finds the menu that waits for a choice, picks the command
// by one rule, projects that command's board through the menu's camera and taps it, with a finger or
// (under mouse controls) a left click, the way a person would.

#include <string>

#include "menus/Menu.h"
#include "platform/Object.h"

namespace fw {
class Engine;
class ScriptedInput;
}  // namespace fw

namespace fw::game {

// Which command the bot chooses in a menu: the first of these the menu offers. Right-handed; Later to
// the review prompt; Ok on every message and result; Continue on the main menu (a new game only
// without it); the next opponent not yet beaten in the level choice; Resume in the pause menu; Back
// out of anything else (the quit question). None when the menu offers none of them.
menus::Menu::Command ChooseMenuCommand(const menus::Menu& menu);

class AutoplayMenus {
public:
    static constexpr int kFingerId = 5;      // clear of the bow's two fingers
    static constexpr int kRetryFrames = 30;  // a tap that chose nothing is tried again after this

    // One frame: true while a menu waits for a choice (the bot then leaves the bow alone).
    bool Step(Engine& engine, ScriptedInput& input);
    int answered() const { return answered_; }

private:
    // Lifts the finger (or the button) put down the frame before.
    void Lift(ScriptedInput& input);

    int wait_ = 0;                   // frames until the next tap
    bool down_ = false;              // a finger or the button is down on a board
    bool mouse_ = false;             // it was the button
    int answered_ = 0;
    std::string reportedNoAnswer_;   // the last menu the bot had no answer for, said once
};

}  // namespace fw::game
