#include "game/ImpactEffect.h"

#include "platform/GameObject.h"
#include "platform/render/ParticleSystem.h"

namespace fw::game {

void ImpactEffect::Awake() {
    for (ParticleSystem* p : gameObject().GetComponentsInChildren<ParticleSystem>(true)) systems_.emplace_back(p);
}

bool ImpactEffect::IsPlaying() const {
    for (const Ref<ParticleSystem>& p : systems_) {
        if (p && p->isPlaying()) return true;
    }
    return false;
}

void ImpactEffect::Update() {
    if (!IsPlaying()) gameObject().SetActive(false);
}

}  // namespace fw::game
