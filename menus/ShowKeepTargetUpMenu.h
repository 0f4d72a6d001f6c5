#pragma once
// The one-time tip to keep the target in view while drawing the bow.

#include "menus/Menu.h"

namespace fw::menus {

class ShowKeepTargetUpMenu : public Menu {
public:
    void Awake() override;  // names the object; the diagram, the tip and Ok
    // Remembers that the tip was shown, then reports Ok.
    void Finish() override;
};

}  // namespace fw::menus
