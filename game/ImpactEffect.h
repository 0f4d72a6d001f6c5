#pragma once
// On an impact effect: switches its object off once every particle system in it has played out,
// so that a finished splash costs nothing until the next hit moves and plays it again.

#include <vector>

#include "platform/Component.h"
#include "platform/Object.h"

namespace fw {
class ParticleSystem;
}

namespace fw::game {

class ImpactEffect : public Component {
public:
    void Awake() override;   // finds the particle systems in the effect
    void Update() override;  // off when none plays any more
    bool IsPlaying() const;

private:
    std::vector<Ref<ParticleSystem>> systems_;
};

}  // namespace fw::game
