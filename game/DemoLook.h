#pragma once
// Turns the demo camera by the degrees its look input reports each frame (mouse drag, arrow keys).
// The input arrives through a plain function so this file knows nothing of SDL.

#include <functional>

#include "platform/Component.h"
#include "platform/Math.h"

namespace fw::game {

class DemoLook final : public Component {
public:
    void Start() override;   // takes the starting heading from the pose
    void Update() override;  // applies this frame's turn

    std::function<Vector2()> lookInput;  // degrees to turn now: x to the right, y upwards
    float maxPitch = 60.0f;              // degrees above or below the horizon

private:
    float yaw_ = 0.0f, pitch_ = 0.0f;    // degrees
};

}  // namespace fw::game
