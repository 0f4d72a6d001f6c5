// The browser's accelerometer: devicemotion events. Their accelerationIncludingGravity is in m/s²
// with SDL's sense (+y when the phone is held upright), along the phone's own axes; turned here onto
// the axes of the picture, so that tilting reads the same in portrait and landscape. A desktop
// browser sends no readings, and neither does a phone until the player has allowed motion; the keys
// tilt until then.
#include <emscripten/html5.h>

#include "platform/sdl/Accelerometer.h"
#include "platform/web/ScreenAxes.h"
#include "platform/web/WebPage.h"

namespace fw {

struct Accelerometer::Impl {
    bool listening = false;
    bool hasReading = false;
    Axes3 device{0, 0, 0};  // the latest reading along the phone's axes

    static EM_BOOL OnMotion(int, const EmscriptenDeviceMotionEvent* e, void* user) {
        if (!(e->supportedFields & EMSCRIPTEN_DEVICE_MOTION_EVENT_SUPPORTS_ACCELERATION_INCLUDING_GRAVITY)) {
            return EM_FALSE;
        }
        auto* s = static_cast<Impl*>(user);
        s->device = {float(e->accelerationIncludingGravityX), float(e->accelerationIncludingGravityY),
                     float(e->accelerationIncludingGravityZ)};
        // Some browsers send zeros before the sensor starts: not a reading.
        s->hasReading = s->hasReading || s->device.x != 0.0f || s->device.y != 0.0f || s->device.z != 0.0f;
        return EM_FALSE;
    }
};

Accelerometer::Accelerometer() : impl_(std::make_unique<Impl>()) {}

Accelerometer::~Accelerometer() { Close(); }

bool Accelerometer::Open() {
    if (!impl_->listening) {
        impl_->listening =
            emscripten_set_devicemotion_callback(impl_.get(), EM_FALSE, &Impl::OnMotion) == EMSCRIPTEN_RESULT_SUCCESS;
    }
    return impl_->listening;
}

void Accelerometer::Close() {
    if (impl_->listening) emscripten_set_devicemotion_callback(nullptr, EM_FALSE, nullptr);
    impl_->listening = false;
    impl_->hasReading = false;
}

bool Accelerometer::Read(float data[3]) {
    if (!impl_->hasReading) return false;
    const Axes3 s = DeviceToScreenAxes(impl_->device, fw_web_page_screen_angle());
    data[0] = s.x;
    data[1] = s.y;
    data[2] = s.z;
    return true;
}

bool Accelerometer::Owns(SDL_SensorID) const { return false; }

std::string Accelerometer::description() const {
    return impl_->listening ? "devicemotion (the keys tilt until it reports)" : "no accelerometer (the keys tilt)";
}

}  // namespace fw
