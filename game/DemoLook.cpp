#include "game/DemoLook.h"

#include "platform/GameObject.h"

namespace fw::game {

void DemoLook::Start() {
    Vector3 e = transform().eulerAngles();
    yaw_ = e.y;
    pitch_ = math::DeltaAngle(0.0f, e.x);
}

void DemoLook::Update() {
    if (!lookInput) return;
    Vector2 turn = lookInput();
    if (turn.x == 0.0f && turn.y == 0.0f) return;
    yaw_ = math::Repeat(yaw_ + turn.x, 360.0f);
    // A positive pitch looks down, so looking up lowers it.
    pitch_ = math::Clamp(pitch_ - turn.y, -maxPitch, maxPitch);
    transform().SetRotation(math::Euler(pitch_, yaw_, 0.0f));
}

}  // namespace fw::game
