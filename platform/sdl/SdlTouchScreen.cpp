/*
 * Finds a touch screen by looking for a direct device; trackpads do not count.
 */
#include <SDL.h>

#include "platform/sdl/TouchScreen.h"

namespace fw {

bool HasTouchScreen() {
    for (int i = 0; i < SDL_GetNumTouchDevices(); ++i) {
        if (SDL_GetTouchDeviceType(SDL_GetTouchDevice(i)) == SDL_TOUCH_DEVICE_DIRECT) return true;
    }
    return false;
}

}  // namespace fw
