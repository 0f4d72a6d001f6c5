/*
 * Adds speed × 0.1 per second and drops the whole part, so an offset of -0.25 wraps to 0.75.
 */
#include "targets/CloudMapScroller.h"

#include "platform/Time.h"

#include <cmath>

namespace fw::targets {

void CloudMapScroller::Update() {
    const float dt = time().deltaTime;
    offset += Vector2(speedX, speedY) * (kSpeedScale * dt);
    offset -= Vector2(std::floor(offset.x), std::floor(offset.y));
    SetTextureOffset(offset);
}

}  // namespace fw::targets
