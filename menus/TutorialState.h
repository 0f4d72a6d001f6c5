#pragma once
// The steps of the tutorial's script, shared by the script and its message menu.

#include <cstdint>

namespace fw::menus {

enum class TutorialState : int32_t {
    Init = 0,               // before the start
    ShowingVideo = 1,       // the film on how to shoot
    ShowingHitTheDeer = 2,  // the first message
    ShootingDeer = 3,
    DeerInjured = 4,        // the deer was hit: a message, then the player shoots on
    DeerKilled = 5,         // the deer is down: a message
    ShootingBoar = 6,
    BoarKilled = 7,         // a message
    ShootingGoat = 8,
    GoatKilled = 9,         // the last message
    Finished = 10,          // not reached by the script
};

}  // namespace fw::menus
