#pragma once
// What an arrow tells its listeners (its archer, its chase camera, the opponent).

#include <cstdint>

namespace fw::shooting {

struct ArrowEvent {
    enum class EType : int32_t {
        KilledTarget = 0,    // struck an animal target and killed it
        InjuredTarget = 1,   // struck an animal target without killing it (or an animal part of none)
        HitScenery = 2,      // struck anything else
        HitFruitTarget = 3,  // struck a scoring target's board
        FlewTooFar = 4,      // left the stage's range
        StopWatching = 5,    // the shot is over for watchers
    };
    explicit ArrowEvent(EType t) : type(t) {}
    EType Type() const { return type; }
    EType type;
};

}  // namespace fw::shooting
