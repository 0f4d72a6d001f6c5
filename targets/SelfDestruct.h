#pragma once
// Removes its object once its countdown of play time runs out; the countdown stands still while
// the stage is paused, and a countdown of 0 never runs.

#include "platform/Component.h"

namespace fw::targets {

class SelfDestruct : public Component {
public:
    void Update() override;  // counts down unless paused

    float timeToDestruction = 0.0f;  // seconds of play left; 0: never
};

}  // namespace fw::targets
