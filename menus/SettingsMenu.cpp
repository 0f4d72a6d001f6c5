#include "menus/SettingsMenu.h"

#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace fw::menus {

void SettingsMenu::Awake() {
    const bool vibrates = engine().device().canVibrate();
    // Seven switches make a column taller than the view: the menu's camera stands further back.
    if (vibrates) cameraOffset *= kTallColumnCameraFactor;
    MenuAwake();
    gameObject().SetName("Settings Menu");
    AddStaticMenuBoard(IconType::None, "Settings", Size::Small);
    // A switch for a vibration that never comes would only puzzle the player.
    if (vibrates) {
        AddOnOffMenuBoard("vibrate", IconType::VibrationOn, IconType::VibrationOff, "VibrationOn", "VibrationOff");
    }
    AddOnOffMenuBoard("sound", IconType::SoundOn, IconType::SoundOff, "SoundOn", "SoundOff");
    AddOnOffMenuBoard("music", IconType::MusicOn, IconType::MusicOff, "MusicOn", "MusicOff");
    AddOnOffMenuBoard("isRightHanded", IconType::RightHanded, IconType::LeftHanded, "RightHanded", "LeftHanded");
    AddOnOffMenuBoard("aimTrail", IconType::AimTrailOn, IconType::AimTrailOff, "AimTrailOn", "AimTrailOff");
    AddOnOffMenuBoard("batteryMode", IconType::BatterySaverOn, IconType::BatterySaverOff, "BatteryModeOn", "BatteryModeOff");
    AddCommandMenuBoard(IconType::Restart, Command::Back);
}

}  // namespace fw::menus
