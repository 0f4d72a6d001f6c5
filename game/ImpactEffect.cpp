#include "game/ImpactEffect.h"

#include "platform/GameObject.h"
#include "platform/render/ParticleSystem.h"

namespace fw::game {

bool ImpactEffect::IsPlaying() const {
    // Walked each time instead of kept: the effect first wakes at a hit, when a list would allocate.
    bool playing = false;
    gameObject().ForEachComponentInChildren<ParticleSystem>([&](ParticleSystem* p) { playing = playing || p->isPlaying(); },
                                                            true);
    return playing;
}

void ImpactEffect::Update() {
    if (!IsPlaying()) gameObject().SetActive(false);
}

}  // namespace fw::game
