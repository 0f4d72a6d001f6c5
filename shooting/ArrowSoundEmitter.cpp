/*
 * Keeps an arrow's sound players at the arrow's pose, then hands the whole set back once nothing
 * plays. Follow starts a ride, and LateUpdate copies the pose until Release is called or the arrow
 * is gone, after which it waits for silence and calls GoBack.
 */
#include "shooting/ArrowSoundEmitter.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/audio/AudioSource.h"
#include "targets/ObjectPool.h"
#include "targets/PoolableObject.h"

namespace fw::shooting {

void ArrowSoundEmitter::Awake() {
    for (AudioSource* a : gameObject().GetComponentsInChildren<AudioSource>(true)) players_.emplace_back(a);
}

// A null arrow leaves the set idle: following_ is false, so LateUpdate neither moves it nor sends
// it back.
void ArrowSoundEmitter::Follow(GameObject* arrow) {
    arrow_ = arrow;
    following_ = arrow != nullptr;
    released_ = false;
    if (arrow) transform().SetPositionAndRotation(arrow->transform().position(), arrow->transform().rotation());
}

void ArrowSoundEmitter::Release() { released_ = true; }

void ArrowSoundEmitter::LateUpdate() {
    if (!following_) return;
    GameObject* arrow = arrow_.get();
    if (arrow && !arrow->isDestroyed() && !released_) {
        transform().SetPositionAndRotation(arrow->transform().position(), arrow->transform().rotation());
        return;
    }
    if (!AnyPlaying()) GoBack();
}

bool ArrowSoundEmitter::AnyPlaying() const {
    for (const auto& p : players_) {
        if (p && p->isPlaying()) return true;
    }
    return false;
}

void ArrowSoundEmitter::GoBack() {
    // The ride's state is cleared before the hand-over, so LateUpdate cannot return the set twice.
    following_ = false;
    released_ = false;
    arrow_.reset();
    auto* marker = GetComponent<targets::PoolableObject>();
    if (targets::ObjectPool* pool = marker ? marker->objectPool() : nullptr) {
        pool->Return(&gameObject());
    } else {
        engine().Destroy(&gameObject());  // not from a pool: nothing to go back to
    }
}

}  // namespace fw::shooting
