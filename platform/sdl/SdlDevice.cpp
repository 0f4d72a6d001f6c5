/*
 * Holds at most one rumble device from construction to destruction, and asks SDL afresh for
 * locales and opening addresses. Vibrate does nothing when the constructor found no device, and
 * failures there or in OpenUrl are logged, not thrown.
 */
#include "platform/sdl/SdlDevice.h"

#include "platform/Log.h"

namespace fw {

SdlDevice::SdlDevice(bool openHaptics) {
    if (!openHaptics) return;
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) return;
    hapticSubsystem_ = true;
    for (int i = 0; i < SDL_NumHaptics() && !haptic_; ++i) {
        SDL_Haptic* h = SDL_HapticOpen(i);
        if (!h) continue;
        // A device that opens but cannot rumble is closed here, and the search moves on.
        if (SDL_HapticRumbleSupported(h) == SDL_TRUE && SDL_HapticRumbleInit(h) == 0) {
            haptic_ = h;
        } else {
            SDL_HapticClose(h);
        }
    }
}

SdlDevice::~SdlDevice() {
    if (haptic_) SDL_HapticClose(haptic_);
    // Quits only what the constructor started, after the device is closed.
    if (hapticSubsystem_) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
}

std::vector<std::string> SdlDevice::LocaleNames(const SDL_Locale* list) {
    std::vector<std::string> out;
    // A null list gives no names, so PreferredLocales needs no check of its own.
    for (const SDL_Locale* l = list; l && l->language; ++l) {
        std::string name = l->language;
        if (l->country) name += std::string("_") + l->country;
        out.push_back(std::move(name));
    }
    return out;
}

std::vector<std::string> SdlDevice::PreferredLocales() {
    SDL_Locale* list = SDL_GetPreferredLocales();
    std::vector<std::string> out = LocaleNames(list);
    SDL_free(list);
    return out;
}

void SdlDevice::Vibrate() {
    if (haptic_ && SDL_HapticRumblePlay(haptic_, kVibrationStrength, kVibrationMs) != 0)
        Log::Warning(std::string("SdlDevice: vibration failed: ") + SDL_GetError());
}

bool SdlDevice::OpenUrl(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    Log::Warning(std::string("SdlDevice: ") + SDL_GetError());
    return false;
}

}  // namespace fw
