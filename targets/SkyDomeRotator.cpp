/*
 * Turns its object by a fixed angle each frame: speed 5 gives 0.5°.
 */
#include "targets/SkyDomeRotator.h"

#include "platform/GameObject.h"
#include "platform/Math.h"

namespace fw::targets {

void SkyDomeRotator::Update() { transform().Rotate(math::kForward, speed * kDegreesPerSpeed, Space::Self); }

}  // namespace fw::targets
