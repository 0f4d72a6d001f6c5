#pragma once
// What the player's and the computer's archers share: the arrows they load and shoot, the score of
// the stage and the events of a shot.

#include <cstdint>
#include <string>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "shooting/ArrowEvent.h"

namespace fw::shooting {

class ArcherPosition;
class ArrowControls;

// Stand-in: loading, handing over and watching arrows in their simplest form.
class Archer : public Component {
public:
    // ---- hooks --------------------------------------------------------------------------------
    void Awake() override { Create(); }  // the creation step

    // ---- virtual operations ---------------------------------------------------------------------
    virtual void Create() {}
    virtual void Initialize() {
        SetEnabled(true);
        hasArrows = true;
    }
    // Makes the next arrow from arrowTemplate (an empty arrow when there is no such template).
    virtual void LoadArrow();
    virtual void OnArrowCameraReturned() { OnArcherArrowCameraReturned.Raise(); }
    // Only StopWatching matters: raises OnStopWatchingArrow and lets the arrow go.
    virtual void OnArrowEvent(ArrowControls* sender, ArrowEvent event);
    // The loaded arrow becomes the shot one, listened to; raises OnArcherShoot.
    virtual void OnShoot();
    virtual void Undeploy() { DestroyArrow(); }
    void DestroyArrow();
    // Stops listening to the shot arrow and forgets it.
    void ForgetShotArrow();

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
    bool useSmokeTrail = false;
    std::string arrowTemplate;               // resource path of the arrow
    Ref<ArrowControls> loadedArrowControls;  // the arrow on the bow
    Ref<ArrowControls> shotArrowControls;    // the last shot arrow still listened to

    Event<ArrowControls*> OnArcherShoot;
    Event<> OnStopWatchingArrow;
    Event<> OnArcherArrowCameraReturned;

private:
    Subscription shotArrowEvents_;
};

}  // namespace fw::shooting
