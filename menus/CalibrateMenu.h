#pragma once
// Tilt calibration: the player holds the phone as they like to aim and taps "Use this position" (the
// tilt read at that touch becomes the rest of tilt aiming), or resets it, or cancels back to the view
// controls. Either confirmation ends the whole pause and play goes on.

#include "menus/Menu.h"

namespace fw::menus {

class CalibrateMenu : public Menu {
public:
    void Awake() override;  // names the object, adds its boards
    // A confirmation has been read: every menu up to the in-game bar steps aside and play resumes.
    void OnChildMenuFinished(Command chosenCommand) override;
};

}  // namespace fw::menus
