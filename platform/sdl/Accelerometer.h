#pragma once
// The device's accelerometer in SDL's terms: m/s², the reaction to gravity (+y when held upright),
// along the axes of the screen as it is shown. SDL's sensor natively (SdlAccelerometer.cpp), the
// page's devicemotion events in the browser (platform/web/WebAccelerometer.cpp).

#include <SDL.h>

#include <memory>
#include <string>

namespace fw {

class Accelerometer {
public:
    Accelerometer();
    ~Accelerometer();
    Accelerometer(const Accelerometer&) = delete;
    Accelerometer& operator=(const Accelerometer&) = delete;

    // Starts listening (after SDL_Init with video). False when the device has none that can report;
    // in a browser, readings may still be withheld until the player allows motion.
    bool Open();
    void Close();
    // The latest reading; false while there is none.
    bool Read(float data[3]);
    // Whether one of SDL's sensor events comes from this accelerometer.
    bool Owns(SDL_SensorID sensor) const;
    // For the start-up line: what reports the tilt.
    std::string description() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace fw
