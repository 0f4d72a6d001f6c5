#pragma once
// A sound in the scenery (a brook, a bird in a tree) that starts once the main camera comes near it.

#include "core/SoundSource.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Object.h"

namespace fw::core {

class ScenerySound : public Component {
public:
    static constexpr float kQuietStart = 1.0f;  // game seconds after the start before it listens

    // ---- hooks --------------------------------------------------------------------------------
    void Awake() override;       // takes its SoundSource and switches it off; remembers where it is
    void Start() override;       // hands maxDistance to the player
    void Update() override;      // the source on exactly while the camera is near; started when on

    // ---- fields -------------------------------------------------------------------------------
    float maxDistance = 32.0f;         // units; scenes may set it
    Ref<SoundSource> soundSource;      // on this object
    Vector3 pos{0, 0, 0};              // where it was made
    float maxDistanceSquared = 0.0f;

private:
    // The active object tagged "MainCamera"; looked up again only when the last one stops being that.
    GameObject* MainCamera();
    Ref<GameObject> mainCamera_;
};

}  // namespace fw::core
