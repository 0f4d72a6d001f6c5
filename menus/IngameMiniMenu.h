#pragma once
// The in-game bar of the tutorial: only the pause button.

#include "menus/IngameMenu.h"

namespace fw::menus {

class IngameMiniMenu : public IngameMenu {};

}  // namespace fw::menus
