#pragma once
// The in-game bar of the tutorial: only the pause button.

#include "menus/IngameMenu.h"

namespace fw::menus {

// Stand-in: hiding the score frame and showing its pause-button pole are still to come.
class IngameMiniMenu : public IngameMenu {};

}  // namespace fw::menus
