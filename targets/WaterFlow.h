#pragma once
// Water that flows: the texture's offset follows the game clock at a set speed along each axis.

#include "targets/TextureMover.h"

namespace fw::targets {

class WaterFlow : public TextureMover {
public:
    void Update() override;  // offset = time since start × speed

    float speedX = 0.0f;  // texture widths per second
    float speedY = 0.0f;
};

}  // namespace fw::targets
