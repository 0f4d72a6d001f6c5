#pragma once
// A catapult that throws ducks across the range, one at a time: it cocks its arm, loads a duck into
// the cup, fires, lets the duck go as the arm bounces back from the stop, waits until that duck is
// finished or gone, and starts over until its ammunition is spent. The stage stays open while it has
// ducks left (a target spawner). Several catapults in one stage start one after another by number.
//
// The arm ("Catapult_Arm", anywhere under the catapult) turns about its parent's vertical axis from
// its rest pose; the duck sits at the arm's child "ProjectilePosition" and flies along that point's
// -x axis when it is let go.

#include <cstdint>
#include <limits>
#include <string>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/Tween.h"
#include "targets/ITargetSpawner.h"
#include "targets/TargetEvent.h"

namespace fw::core {
class SoundSource;
}

namespace fw::targets {

class ArrowTarget;
class CatapultDuck;

class Catapult : public Component, public ITargetSpawner {
public:
    enum class State : int32_t {
        Idle = 0,
        Cocking = 1,
        Loading = 2,
        Firing = 3,
        WaitingForDuckToFinish = 4,
        Finished = 5,
    };

    static constexpr float kCockingDuration = 5.0f;  // seconds to pull the arm back
    static constexpr float kFireDuration = 1.5f;     // seconds of the arm's swing and bounce
    static constexpr float kCockingAngle = 65.0f;    // degrees from rest when cocked
    static constexpr float kLoadingTime = 1.0f;      // seconds the loaded duck sits before the shot
    static constexpr float kFirstWait = 2.0f;        // seconds before the first throw of catapult 0
    static constexpr float kWaitPerNumber = 3.0f;    // and that much later for each number after it
    static constexpr float kNextWait = 7.0f;         // seconds between a duck's end and the next cocking

    // ---- hooks --------------------------------------------------------------------------------
    void Awake() override;      // finds the sounds, the arm and the cup
    // Listens to pausing, joins the stage's spawners; the first wait (the scene has set the number).
    void Start() override;
    void Update() override;     // the clocks of Idle and Loading
    void OnDestroy() override;  // takes the current duck with it; leaves the stage

    // ---- ITargetSpawner -----------------------------------------------------------------------
    bool HasMoreTargetsToSpawn() override { return state != State::Finished; }

    // ---- operations ---------------------------------------------------------------------------
    void OnPaused();
    void OnUnpaused();
    // Listener on the current duck: its end starts the next wait (or finishes the catapult).
    void OnTargetEvent(ArrowTarget* sender, const TargetEvent& event);
    float catapultAngle() const { return catapultAngle_; }
    // Turns the arm to angle degrees from rest; lets the duck go once the arm bounces back.
    void SetCatapultAngle(float angle);
    GameObject* projectile() const { return projectileGO.get(); }

    // ---- fields -------------------------------------------------------------------------------
    std::string projectileTemplate;        // resource path of the duck; set by the scene
    int32_t catapultNumber = 0;            // place among a stage's catapults; staggers them
    bool hasPlayedHitTopSound = false;     // this throw's duck has been let go
    float minAngle = std::numeric_limits<float>::infinity();  // lowest arm angle of this throw
    State state = State::Idle;
    float stateTime = 0.0f;                // seconds in the current state
    float targetStateTime = 0.0f;          // seconds to stay Idle
    int32_t duckAmmo = 5;                  // ducks left; scenes may set it
    Ref<core::SoundSource> cockingSound, fireSound, releaseSound;
    Ref<GameObject> armTransform;          // "Catapult_Arm"
    Ref<GameObject> projectilePositionTransform;  // the arm's "ProjectilePosition"
    Quaternion startLocalRotation{1, 0, 0, 0};    // the arm at rest
    Ref<GameObject> projectileGO;          // the duck of this throw
    Ref<CatapultDuck> catapultDuck;
    TweenId armTween = 0;                  // cocking
    TweenId transformTween = 0;            // firing

private:
    void SetState(State s) {
        state = s;
        stateTime = 0.0f;
    }
    bool IsStagePaused() const;
    void StartCocking();
    void Load();
    void Fire();
    void ReleaseDuck();
    void DuckEnded();  // the next wait, or the end of the ammunition
    void StopTween(TweenId& id);
    // The arm turned angle degrees about its parent's vertical axis from rest.
    Quaternion ArmRotation(float angle) const { return math::AngleAxis(angle, math::kUp) * startLocalRotation; }

    float catapultAngle_ = 0.0f;
    Subscription paused_, unpaused_, duckEvents_;
    bool registered_ = false;
};

}  // namespace fw::targets
