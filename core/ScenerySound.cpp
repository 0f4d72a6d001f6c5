/*
 * Compares the squared distance to the camera with a squared radius on every update and switches
 * the SoundSource accordingly.
 */
#include "core/ScenerySound.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace fw::core {

void ScenerySound::Awake() {
    soundSource = GetComponent<SoundSource>();
    if (soundSource) soundSource->SetEnabled(false);
    // Read once, so moving the object later does not move the area.
    pos = transform().position();
}

void ScenerySound::Start() {
    if (soundSource) soundSource->SetMaxDistance(maxDistance);
    maxDistanceSquared = maxDistance * maxDistance;
}

GameObject* ScenerySound::MainCamera() {
    GameObject* cam = mainCamera_.get();
    if (cam && cam->activeInHierarchy() && cam->CompareTag("MainCamera")) return cam;
    cam = engine().FindWithTag("MainCamera");
    mainCamera_ = cam;
    return cam;
}

void ScenerySound::Update() {
    if (time().time < kQuietStart || !soundSource) return;
    GameObject* cam = MainCamera();
    if (!cam) return;
    const bool near = math::SqrMagnitude(cam->transform().position() - pos) < maxDistanceSquared;
    soundSource->SetEnabled(near);
    // Without the IsPlaying test the sound would restart every frame; with it, a new one starts
    // when the last has ended.
    if (near && !soundSource->IsPlaying()) soundSource->Play(0.0f);
}

}  // namespace fw::core
