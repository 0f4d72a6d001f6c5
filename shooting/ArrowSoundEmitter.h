#pragma once
// The pooled set of an arrow's sound players (flight and hits). It rides along with its arrow without
// being the arrow's child, so that a hit sound plays to its end however soon the arrow goes; once the
// arrow has struck or is gone and the last sound has played out, the set goes back to its pool.

#include <vector>

#include "platform/Component.h"
#include "platform/Object.h"

namespace fw {
class AudioSource;
}

namespace fw::shooting {

class ArrowSoundEmitter : public Component {
public:
    // ---- hooks --------------------------------------------------------------------------------
    void Awake() override;       // finds the sound players below
    void LateUpdate() override;  // follows the arrow; back to the pool once released and silent

    // ---- operations ---------------------------------------------------------------------------
    // Rides with this arrow from now on.
    void Follow(GameObject* arrow);
    // The arrow needs no more sounds: what plays now plays out here, then the set goes back.
    void Release();
    bool isReleased() const { return released_; }

private:
    bool AnyPlaying() const;
    void GoBack();

    std::vector<Ref<AudioSource>> players_;
    Ref<GameObject> arrow_;        // the arrow ridden with
    bool following_ = false;       // handed to an arrow and not yet back
    bool released_ = false;        // the arrow let go of it
};

}  // namespace fw::shooting
