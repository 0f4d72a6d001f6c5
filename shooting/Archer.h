#pragma once
// What the player's and the computer's archers share: the arrows they load and shoot, the score of
// the stage and the events of a shot.

#include <cstdint>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Math.h"
#include "platform/Object.h"

namespace fw::shooting {

class ArcherPosition;
class ArrowControls;

// Stand-in: loading, handing over and watching arrows are still to come.
class Archer : public Component {
public:
    // ---- virtual operations ---------------------------------------------------------------------
    virtual void Initialize() {
        SetEnabled(true);
        hasArrows = true;
    }
    virtual void LoadArrow() {}
    virtual void OnArrowCameraReturned() { OnArcherArrowCameraReturned.Raise(); }
    virtual void OnShoot() {}
    virtual void Undeploy() {}

    // ---- operations -----------------------------------------------------------------------------
    void ScoreHit(int32_t score) { stageScore += score; }
    void ResetStageScore() { stageScore = 0; }
    // Whether the position's view is at its starting position: no shot aimed or watched.
    bool IsStartingPosition() const;
    void DeployAt(ArcherPosition* position);

    bool isPlayer = false;
    bool hasArrows = false;
    Ref<ArcherPosition> archerPosition;  // where the archer stands
    int32_t stageScore = 0;              // points in the current stage
    Color arrowColor{1, 1, 1, 1};

    Event<ArrowControls*> OnArcherShoot;
    Event<> OnStopWatchingArrow;
    Event<> OnArcherArrowCameraReturned;
};

}  // namespace fw::shooting
