/*
 * Restarts the particle systems of the object and its descendants, once, from the Start hook.
 */
#include "targets/PlayParticleSystemsAtStart.h"

#include "platform/GameObject.h"
#include "platform/render/ParticleSystem.h"

namespace fw::targets {

void PlayParticleSystemsAtStart::Start() {
    for (ParticleSystem* p : gameObject().GetComponentsInChildren<ParticleSystem>(true)) p->Restart();
}

}  // namespace fw::targets
