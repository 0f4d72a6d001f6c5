#pragma once
// Clouds drifting one way across their texture: the way and the speed are drawn when they start.

#include "targets/TextureMover.h"

namespace fw::targets {

class Clouds : public TextureMover {
public:
    static constexpr float kMaxSpeed = 0.09f;  // texture widths per second

    // Draws the drift, a point inside the unit circle × 0.09, unless the scene has given one.
    void Start() override;
    void Update() override;  // offset += frame time × velocity

    Vector2 velocity{0.0f, 0.0f};
};

}  // namespace fw::targets
