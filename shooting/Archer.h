#pragma once
// Base of the player's and the computer's archers: makes ("loads") the next arrow from its template,
// hands the loaded arrow over when it is shot, listens to the shot arrow until watching ends, and
// keeps the shooter's stage score.

#include <string>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "shooting/ArrowEvent.h"

namespace fw::shooting {

class ArcherPosition;
class ArrowControls;

class Archer : public Component {
public:
    // ---- hooks --------------------------------------------------------------------------------
    void Awake() override { Create(); }  // the creation step

    // ---- operations (virtual in slot order) ---------------------------------------------------
    virtual void Create() {}
    virtual void Initialize();                 // enable, hasArrows
    virtual void LoadArrow();                  // no effect while an arrow is loaded
    virtual void OnArrowCameraReturned();      // raises OnArcherArrowCameraReturned
    virtual void OnArrowEvent(ArrowControls* sender, ArrowEvent event);
    virtual void OnShoot();                    // right after the loaded arrow's Shoot
    virtual void Undeploy();                   // DestroyArrow
    // A computer archer steps back when the player takes its position; the base has nothing to stop.
    virtual void DeactivateForPlayer() {}

    void DeployAt(ArcherPosition* position);
    void DestroyArrow();
    // Stops listening to the shot arrow and forgets it (the opponent does so when it loads anew).
    void ForgetShotArrow();
    void UseAndLoadStandardArrowType();
    void ScoreHit(int points) { stageScore += points; }
    void ResetStageScore() { stageScore = 0; }
    void Move(const Vector3& change);
    bool IsStartingPosition() const;
    Transform* loadedArrowTransform() const;

    // ---- fields -------------------------------------------------------------------------------
    bool isPlayer = false;                  // set only by the player's class
    bool useSmokeTrail = false;             // this archer's arrows trail smoke in flight
    bool hasArrows = false;
    Ref<ArcherPosition> archerPosition;     // where the archer stands
    std::string arrowTemplate;              // resource path of the arrow
    int stageScore = 0;                     // points this stage
    Ref<ArrowControls> loadedArrowControls; // the arrow on the bow
    Ref<GameObject> loadedArrowObject;      // its object; kept after the shot until the next load
    Ref<ArrowControls> shotArrowControls;   // the last shot arrow still listened to
    Color arrowColor{1, 1, 1, 1};           // shaft and feathers of new arrows

    Event<ArrowControls*> OnArcherShoot;
    Event<> OnStopWatchingArrow;
    Event<> OnArcherArrowCameraReturned;

private:
    Subscription shotArrowEvents_;
};

}  // namespace fw::shooting
