#pragma once
// The settings of the pause menu: vibration (only where the device can vibrate), sound, music,
// handedness, the aim trail and the battery saver (30 frames a second), each a switch that writes its
// setting when its turn ends; Back.

#include "menus/Menu.h"

namespace fw::menus {

class SettingsMenu : public Menu {
public:
    static constexpr float kTallColumnCameraFactor = 1.15f;  // camera distance with the vibration switch

    void Awake() override;  // names the object, adds its boards
};

}  // namespace fw::menus
