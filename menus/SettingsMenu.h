#pragma once
// The settings of the pause menu: vibration (only where the device can vibrate), sound, music,
// handedness and the aim trail, each a switch that writes its setting when its turn ends; Back.

#include "menus/Menu.h"

namespace fw::menus {

class SettingsMenu : public Menu {
public:
    void Awake() override;  // names the object, adds its boards
};

}  // namespace fw::menus
