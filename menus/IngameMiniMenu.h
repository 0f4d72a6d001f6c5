#pragma once
// The in-game bar of the tutorial: only the pause button, on the left pole.

#include "menus/IngameMenu.h"

namespace fw::menus {

class IngameMiniMenu : public IngameMenu {
public:
    void Initialize() override;

protected:
    // Score texts (there are none in the tutorial) would fly to the pause button.
    void StoreScoreScreenPositions() override;
};

}  // namespace fw::menus
