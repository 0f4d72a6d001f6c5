#pragma once
// "Calibration set back to the default." and Ok, after the calibration menu reset the rest tilt.

#include "menus/CalibrationConfirmMenu.h"

namespace fw::menus {

class CalibrationResetConfirmMenu : public CalibrationConfirmMenu {
public:
    void Awake() override;  // names the object, adds the message and Ok
};

}  // namespace fw::menus
