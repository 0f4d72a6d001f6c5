/*
 * Counts play time down frame by frame and destroys the object on reaching zero.
 */
#include "targets/SelfDestruct.h"

#include "platform/Time.h"

#include "core/GameManager.h"
#include "core/Singletons.h"
#include "platform/Engine.h"

namespace fw::targets {

void SelfDestruct::Update() {
    const core::GameManager* gm = core::Singletons::gameManager();
    // Without a game manager the countdown runs as if unpaused.
    if ((gm && gm->isPaused()) || timeToDestruction <= 0.0f) return;
    timeToDestruction -= time().deltaTime;
    if (timeToDestruction <= 0.0f) engine().Destroy(&gameObject());
}

}  // namespace fw::targets
