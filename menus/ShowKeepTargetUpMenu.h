#pragma once
// The one-time tip to keep the target in view while drawing the bow.

#include "menus/Menu.h"

namespace fw::menus {

// Stand-in: the diagram and text boards are still to come.
class ShowKeepTargetUpMenu : public Menu {
public:
    void Awake() override;  // names the object
    // Remembers that the tip was shown, then reports Ok.
    void Finish() override;
};

}  // namespace fw::menus
