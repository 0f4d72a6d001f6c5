#pragma once
// The player's archer: the one whose bow the player holds.

#include "platform/Object.h"
#include "shooting/Archer.h"

namespace fw::shooting {

// Stand-in: the arrow template, the bow and its controls are still to come.
class ArcherPlayer : public Archer {
public:
    void Awake() override;  // becomes the instance; takes its position from its parents
    void OnDestroy() override;

    // Called when a level is initialised: a fresh arrow on the bow.
    void ResetStage() {}

    static ArcherPlayer* instance() { return instance_.get(); }

private:
    static inline Ref<ArcherPlayer> instance_;
};

}  // namespace fw::shooting
