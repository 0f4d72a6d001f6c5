#pragma once
// On an impact effect: switches its object off once every particle system in it has played out,
// so that a finished splash costs nothing until the next hit moves and plays it again.

#include "platform/Component.h"

namespace fw {
class ParticleSystem;
}

namespace fw::game {

class ImpactEffect : public Component {
public:
    void Update() override;  // off when none plays any more
    bool IsPlaying() const;  // any particle system in the effect
};

}  // namespace fw::game
