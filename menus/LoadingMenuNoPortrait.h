#pragma once
// The loading menu of the tutorial: only a spinning "Loading" board.

#include "menus/LoadingMenu.h"

namespace fw::menus {

// Stand-in: the spinning "Loading" board is still to come.
class LoadingMenuNoPortrait : public LoadingMenu {
public:
    void Awake() override;  // names the object, sits lower than other menus
};

}  // namespace fw::menus
