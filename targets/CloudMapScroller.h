#pragma once
// A cloud texture that scrolls at a tenth of its set speeds, frame by frame.

#include "targets/TextureMover.h"

namespace fw::targets {

class CloudMapScroller : public TextureMover {
public:
    static constexpr float kSpeedScale = 0.1f;

    void Update() override;  // offset += speed × 0.1 × frame time

    float speedX = 0.0f;
    float speedY = 0.0f;
    Vector2 offset{0.0f, 0.0f};  // kept within 0..1
};

}  // namespace fw::targets
