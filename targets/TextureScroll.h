#pragma once
// A texture that scrolls along a direction at a tenth of its speed per second.

#include "targets/TextureMover.h"

namespace fw::targets {

class TextureScroll : public TextureMover {
public:
    static constexpr float kSpeedScale = 0.1f;

    void Update() override;  // offset += direction × frame time × 0.1 × speed

    float speed = 1.0f;
    Vector2 direction{1.0f, 1.0f};
    Vector2 offset{0.0f, 0.0f};  // kept within 0..1
};

}  // namespace fw::targets
