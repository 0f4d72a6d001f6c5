#pragma once
// Which menu the stage flow is waiting on.

#include <cstdint>

namespace fw::core {

enum class GameManagerState : int32_t {
    Play = 0,
    ShowingLeftRightMenu = 1,
    ShowingHowToShootMenu = 2,
    ShowingKeepTargetUpMenu = 3,
    ShowingFingerControlAlternativeMenu = 4,
    ShowingNextStageMenu = 5,
    ShowingStageLostMenu = 6,
    ShowingEndResultMenu = 7,
    ShowingLastOpponentBeatenMenu = 8,
    ShowingTotalGameScoreMenu = 9,
};

}  // namespace fw::core
