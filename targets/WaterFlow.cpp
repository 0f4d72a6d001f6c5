#include "targets/WaterFlow.h"

#include "platform/Time.h"

#include <cmath>

namespace fw::targets {

void WaterFlow::Update() {
    // Wrapped in double precision: the clock may run for hours.
    const double t = time().time;
    SetTextureOffset({float(std::fmod(t * double(speedX), 1.0)), float(std::fmod(t * double(speedY), 1.0))});
}

}  // namespace fw::targets
