#pragma once
// Turns the sky (and what hangs in it) slowly about its own z axis, a little every frame.

#include "platform/Component.h"

namespace fw::targets {

class SkyDomeRotator : public Component {
public:
    static constexpr float kDegreesPerSpeed = 0.1f;  // per frame, not per second

    void Update() override;

    float speed = 0.0f;
};

}  // namespace fw::targets
