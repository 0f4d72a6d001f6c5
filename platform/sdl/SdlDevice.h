#pragma once
// SDL's answers for the Device: the preferred locales, a rumble where a haptic device exists, and the
// system's way of opening an address.

#include <SDL.h>

#include <string>
#include <vector>

#include "platform/Device.h"

namespace fw {

class SdlDevice : public DeviceBackend {
public:
    static constexpr float kVibrationStrength = 0.75f;  // of the device's strongest rumble
    static constexpr Uint32 kVibrationMs = 400;          // one vibration

    // Opening the haptics needs SDL_Init first; tests of the locales leave it out.
    explicit SdlDevice(bool openHaptics = true);
    ~SdlDevice() override;
    SdlDevice(const SdlDevice&) = delete;
    SdlDevice& operator=(const SdlDevice&) = delete;

    std::vector<std::string> PreferredLocales() override;
    bool CanVibrate() override { return haptic_ != nullptr; }
    void Vibrate() override;
    bool OpenUrl(const std::string& url) override;
#ifdef __EMSCRIPTEN__
    bool CanQuit() override { return false; }  // a page in a browser cannot end itself: no Quit boards
#endif

    // SDL's list (ended by a null language) as "de_DE" style names.
    static std::vector<std::string> LocaleNames(const SDL_Locale* list);

private:
    SDL_Haptic* haptic_ = nullptr;
    bool hapticSubsystem_ = false;
};

}  // namespace fw
