/*
 * Trades places with a ghost child, then copies the ghost's pose each frame, so the object moves
 * with a parent it no longer has.
 */
#include "targets/PseudoChild.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace fw::targets {

void PseudoChild::Start() {
    Transform* parent = transform().parent();
    if (!parent) return;  // nothing to follow
    GameObject* g = engine().CreateGameObject("GhostChild", parent);
    // The ghost takes the pose before the object leaves, which preserves its offset from the
    // parent.
    g->transform().SetPositionAndRotation(transform().position(), transform().rotation());
    originalParent = &parent->gameObject();
    ghost = g;
    transform().SetParent(nullptr, true);
}

void PseudoChild::LateUpdate() {
    if (!originalParent) return;
    GameObject* g = ghost.get();
    if (!g || g->isDestroyed()) {
        engine().Destroy(&gameObject());
        return;
    }
    transform().SetPositionAndRotation(g->transform().position(), g->transform().rotation());
}

}  // namespace fw::targets
