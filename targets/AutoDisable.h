#pragma once
// Switches its object off a while after each time it is switched on, so that a reused effect puts
// itself away again after every use.

#include "platform/Component.h"

namespace fw::targets {

class AutoDisable : public Component {
public:
    void OnEnable() override;  // the countdown starts over
    void Update() override;    // counts down; off at zero

    float time = 0.5f;      // seconds the object stays on
    float restTime = 0.0f;  // seconds left
};

}  // namespace fw::targets
