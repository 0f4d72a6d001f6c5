#pragma once
// The duck a catapult throws: an animal target that rides docked in the catapult's cup, glides on a
// shallow ballistic path once let go, and corkscrews down when killed. When it reaches the ground or
// water (its ground detector tells) or falls below the world, it is gone: a gliding duck escapes, a
// corkscrewing one is destroyed first; water splashes. It flies along its own -x axis.

#include <cstdint>

#include "platform/Event.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "targets/Animal.h"
#include "targets/IFlyingTarget.h"

namespace fw {
class Rigidbody;
}

namespace fw::targets {

class CatapultDuck : public Animal, public IFlyingTarget {
public:
    enum class CatapultDuckState : int32_t { Docked = 0, Gliding = 1, Corkscrewing = 2 };

    static constexpr const char* kSplashTemplate = "Prefabs/WaterSplashBig";
    static constexpr float kMaxStep = 0.02f;           // seconds: the flight's integration step, at most
    static constexpr float kLowestHeight = -5.0f;      // below this the duck has missed every collider
    static constexpr float kHorizontalBoost = 1.2f;    // of the release velocity's horizontal part
    static constexpr float kVerticalDivisor = 1.9f;    // of its vertical part
    static constexpr float kTurnRate = 10.0f;          // share of the way to the flight attitude per second
    static constexpr float kGlideTurnIn = 2.0f;        // per second: from the cup's attitude to the flight's
    static constexpr float kCorkscrewTurnIn = 10.0f;

    // ---- hooks --------------------------------------------------------------------------------
    void Awake() override;      // the animal's creation, the shared splash, a kinematic body, the detector
    void Update() override;     // the animal's step, then the flight
    void OnDestroy() override;

    // ---- overrides ----------------------------------------------------------------------------
    float GetEndViewDistance() const override { return 5.0f; }
    HitSoundType GetMaterialType() const override { return HitSoundType::Wood; }
    float GetStartViewDistance() const override { return 1.0f; }
    Vector3 GetViewTargetPoint(const Vector3& /*arrowTop*/) const override { return transform().position(); }
    float GetZoomOutSpeed() const override { return 1.0f; }
    bool KeepWatching(float /*timeSinceHit*/) const override {
        return catapultDuckState == CatapultDuckState::Corkscrewing;
    }
    // Only a gliding duck can be hurt or chosen.
    bool IsReady() const override { return isInitialized && catapultDuckState == CatapultDuckState::Gliding; }
    // Killed: it corkscrews down (the animal stays alive until it lands).
    void StartDying(const Vector3& hitLocation, const Vector3& hitDirection) override;

    // ---- IFlyingTarget ------------------------------------------------------------------------
    void OnLoaded() override;   // docked in the cup, not ready
    void Release() override;    // flies off along -x

    // ---- reported by the ground detector ------------------------------------------------------
    void OnHitTerrain(const Vector3& hitPoint);
    void OnHitWater(const Vector3& hitPoint);
    // The shared splash at a point of a surface with that normal, playing from its start.
    static void Splash(const Vector3& point, const Vector3& normal = math::kUp);

    // ---- fields -------------------------------------------------------------------------------
    float kReleaseSpeed = 10.0f;     // units per second
    float kGlidingGravity = 0.6f;    // units per second squared, downwards
    float kCorkscrewGravity = 10.0f;
    float spinSpeed = 40.0f;         // degrees per second of roll while corkscrewing
    static Ref<GameObject> sWaterSplashObject;  // one splash for every duck, off until used
    CatapultDuckState catapultDuckState = CatapultDuckState::Docked;
    Vector3 horizontalVelocity{0, 0, 0};  // y = 0
    float verticalSpeed = 0.0f;           // up positive
    float catapultDuckStateTime = 0.0f;   // seconds in the duck state
    Ref<Rigidbody> _rigidbody;

private:
    void SetDuckState(CatapultDuckState s) {
        catapultDuckState = s;
        catapultDuckStateTime = 0.0f;
    }
    void Fly(float step, float gravity);
    // The attitude of the flight: -x along the way the duck is heading, eased in from the cup's.
    Quaternion FlightRotation(float turnIn) const;
    void Land(bool water, const Vector3& hitPoint);

    Subscription hitWater_, hitTerrain_;
    bool landed_ = false;  // it has reached the ground: the first report is the one that counts
};

}  // namespace fw::targets
