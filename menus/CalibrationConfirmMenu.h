#pragma once
// "Calibrated!" and Ok, after the calibration menu stored the player's rest tilt.

#include <string_view>

#include "menus/Menu.h"

namespace fw::menus {

class CalibrationConfirmMenu : public Menu {
public:
    void Awake() override;  // names the object, adds the message and Ok

protected:
    // The message board (its text left-aligned, from textKey) and Ok.
    void AddMessageAndOk(std::string_view textKey, Size size);
};

}  // namespace fw::menus
