#pragma once
// Carries its object round a circle about a centre (the demo's panning sound emitter).

#include "platform/Component.h"
#include "platform/Math.h"

namespace fw::game {

class Orbiter final : public Component {
public:
    void Start() override;   // takes its place on the circle
    void Update() override;  // moves along the circle by the frame time

    Vector3 center{0, 1.7f, 0};      // world position the circle is around
    float radius = 6.0f;             // metres
    float degreesPerSecond = 30.0f;  // angular speed

private:
    void Place();
    float angle_ = 0.0f;             // degrees
};

}  // namespace fw::game
