#include "targets/ArrowTarget.h"

#include "core/GameManager.h"
#include "core/Singletons.h"

namespace fw::targets {

void ArrowTarget::Start() {
    if (core::GameManager* game = core::Singletons::gameManager()) game->RegisterTarget(this);
}

void ArrowTarget::Deactivate() {
    if (core::GameManager* game = core::Singletons::gameManager()) game->DeregisterTarget(this);
    Escape();
}

}  // namespace fw::targets
