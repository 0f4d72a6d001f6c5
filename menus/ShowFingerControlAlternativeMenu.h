#pragma once
// The one-time tip that the view can also be turned with a finger.

#include "menus/Menu.h"

namespace fw::menus {

// Stand-in: the text board is still to come.
class ShowFingerControlAlternativeMenu : public Menu {
public:
    void Awake() override;  // names the object
    // Remembers that the tip was shown, then reports Ok.
    void Finish() override;
};

}  // namespace fw::menus
