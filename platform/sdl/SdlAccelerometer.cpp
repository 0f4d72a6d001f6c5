// The native accelerometer: the first of SDL's sensors that is one.
#include "platform/sdl/Accelerometer.h"

namespace fw {

struct Accelerometer::Impl {
    SDL_Sensor* sensor = nullptr;
    SDL_SensorID id = -1;
    bool subsystem = false;
};

Accelerometer::Accelerometer() : impl_(std::make_unique<Impl>()) {}

Accelerometer::~Accelerometer() { Close(); }

// May be called again: a running subsystem and an open sensor are kept. If a sensor fails to open,
// the search goes on to the next accelerometer.
bool Accelerometer::Open() {
    Impl& s = *impl_;
    if (!s.subsystem && SDL_InitSubSystem(SDL_INIT_SENSOR) == 0) s.subsystem = true;
    if (s.subsystem && !s.sensor) {
        for (int i = 0; i < SDL_NumSensors(); ++i) {
            if (SDL_SensorGetDeviceType(i) != SDL_SENSOR_ACCEL) continue;
            s.sensor = SDL_SensorOpen(i);
            if (s.sensor) {
                // Kept for Owns, because the loop's device index is not the instance id that SDL's
                // sensor events carry.
                s.id = SDL_SensorGetInstanceID(s.sensor);
                break;
            }
        }
    }
    return s.sensor != nullptr;
}

// Closes the sensor before giving up the subsystem it depends on. The reset fields make a second
// call, such as the destructor's, do nothing.
void Accelerometer::Close() {
    Impl& s = *impl_;
    if (s.sensor) SDL_SensorClose(s.sensor);
    s.sensor = nullptr;
    s.id = -1;
    if (s.subsystem) SDL_QuitSubSystem(SDL_INIT_SENSOR);
    s.subsystem = false;
}

bool Accelerometer::Read(float data[3]) { return impl_->sensor && SDL_SensorGetData(impl_->sensor, data, 3) == 0; }

bool Accelerometer::Owns(SDL_SensorID sensor) const { return impl_->sensor && sensor == impl_->id; }

std::string Accelerometer::description() const {
    return impl_->sensor ? "accelerometer" : "no accelerometer (the keys tilt)";
}

}  // namespace fw
