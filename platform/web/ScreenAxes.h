#pragma once
// A phone reports motion along its own axes (x to the right and y to the top of its natural, usually
// upright, orientation; z out of the screen); the game wants them along the picture as it is shown.
// angleDegrees is how far the picture is turned from the natural orientation (the browser's
// screen.orientation.angle: 90 when the phone lies on its side with its top to the left).

#include <cmath>

namespace fw {

struct Axes3 {
    float x, y, z;
};

inline Axes3 DeviceToScreenAxes(Axes3 device, int angleDegrees) {
    switch (((angleDegrees % 360) + 360) % 360) {
        case 90: return {-device.y, device.x, device.z};
        case 180: return {-device.x, -device.y, device.z};
        case 270: return {device.y, -device.x, device.z};
        default: return device;
    }
}

}  // namespace fw
