/*
 * Shifts the texture by a fixed velocity, which Start draws at random if it is exactly zero.
 */
#include "targets/Clouds.h"

#include "platform/Time.h"

#include "platform/Random.h"

namespace fw::targets {

void Clouds::Start() {
    TextureMover::Start();
    if (velocity == Vector2(0.0f, 0.0f)) velocity = Random::InsideUnitCircle() * kMaxSpeed;
}

void Clouds::Update() { SetTextureOffset(textureOffset() + time().deltaTime * velocity); }

}  // namespace fw::targets
