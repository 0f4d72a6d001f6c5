#pragma once
// The film on how to shoot that opens the tutorial: the bow held with one finger and drawn with a
// second, for the player's hand, above a line of text and Ok.

#include <array>
#include <string_view>

#include "menus/Menu.h"

namespace fw::menus {

class ShowHowToShootMenu : public Menu {
public:
    // The film's sheets under "VideoTextures/", in the order they play.
    static constexpr std::array<std::string_view, 3> kRightHandedSheets = {"Shooting3", "Shooting2", "Shooting1"};
    static constexpr std::array<std::string_view, 3> kLeftHandedSheets = {"ShootingL1", "ShootingL2", "ShootingL3"};

    // Names the object; the film for the player's hand (left out, reported once, while its first
    // sheet is missing: the text alone then tells how), the text and Ok.
    void Awake() override;
};

}  // namespace fw::menus
