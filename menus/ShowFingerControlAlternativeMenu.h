#pragma once
// The one-time tip that the view can also be turned with a finger.

#include "menus/Menu.h"

namespace fw::menus {

class ShowFingerControlAlternativeMenu : public Menu {
public:
    void Awake() override;  // names the object; the tip and Ok
    // Remembers that the tip was shown, then reports Ok.
    void Finish() override;
};

}  // namespace fw::menus
