#pragma once
// Starts every particle effect on its object and below it afresh when the object starts.

#include "platform/Component.h"

namespace fw::targets {

class PlayParticleSystemsAtStart : public Component {
public:
    void Start() override;
};

}  // namespace fw::targets
