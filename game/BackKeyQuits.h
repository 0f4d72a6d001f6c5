#pragma once
// In a range without menus, the back key (Escape on a desktop) ends the program: there is nothing
// to go back to.

#include "platform/Component.h"

namespace fw::game {

class BackKeyQuits final : public Component {
public:
    void Update() override;  // asks the device to quit on the frame the back key goes down
};

}  // namespace fw::game
