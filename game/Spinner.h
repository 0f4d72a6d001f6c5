#pragma once
// Turns its object steadily about the vertical (the demo's title).

#include "platform/Component.h"

namespace fw::game {

class Spinner final : public Component {
public:
    void Update() override;  // turns by degreesPerSecond × frame time

    float degreesPerSecond = 40.0f;  // about world up
};

}  // namespace fw::game
