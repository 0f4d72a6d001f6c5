/*
 * Scales the turn by frame time, so the frame rate doesn't change the speed.
 */
#include "game/Spinner.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace fw::game {

void Spinner::Update() { transform().Rotate(math::kUp, degreesPerSecond * time().deltaTime, Space::World); }

}  // namespace fw::game
