/*
 * Advances an angle by the frame time and places the object at that angle on a level circle.
 */
#include "game/Orbiter.h"

#include <cmath>

#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace fw::game {

void Orbiter::Start() { Place(); }

void Orbiter::Update() {
    angle_ = math::Repeat(angle_ + degreesPerSecond * time().deltaTime, 360.0f);
    Place();
}

void Orbiter::Place() {
    float a = angle_ * math::kDeg2Rad;
    // Angle 0 lies towards +z, 90 towards +x.
    transform().SetPosition(center + Vector3(std::sin(a), 0.0f, std::cos(a)) * radius);
}

}  // namespace fw::game
