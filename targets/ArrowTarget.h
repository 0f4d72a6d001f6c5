#pragma once
// The base of everything in a stage that an arrow can hit and score on: it joins the stage's target
// registry when the scene starts and tells its listeners when it is hurt, destroyed or gone.

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/physics/RaycastHit.h"
#include "targets/HitSoundType.h"
#include "targets/TargetEvent.h"

namespace fw {
class Collider;
}
namespace fw::shooting {
class Archer;
}

namespace fw::targets {

// Stand-in: velocity sampling, scoring, bonuses, score texts and the camera's questions are still to come.
class ArrowTarget : public Component {
public:
    // ---- hooks --------------------------------------------------------------------------------
    void Start() override;  // registers with the stage

    // ---- virtual operations ---------------------------------------------------------------------
    // Called by the stage when it is activated.
    virtual void Activate() {}
    // Leaves the registry, then escapes.
    virtual void Deactivate();
    virtual void Escape() { FireEscapeEvent(); }
    // Called by the stage when a level is initialised.
    virtual void Reset() {}

    // ---- operations -----------------------------------------------------------------------------
    void FireInjuredEvent() { Fire(TargetEvent::EType::Injured); }
    void FireDestroyedEvent() { Fire(TargetEvent::EType::Destroyed); }
    void FireEscapeEvent() { Fire(TargetEvent::EType::Escaped); }

    // ---- what arrows and their chase cameras ask ------------------------------------------------
    // Stand-in answers from the fields below until scoring lands: a fixed score per hit credited to
    // the archer, a fixed watch time and view distances.
    // The target on the collider's object or its nearest ancestor.
    static ArrowTarget* GetTargetOfCollider(const Collider* collider);
    static ArrowTarget* GetTargetOfCollider(const Ref<Collider>& collider);
    // Credits the archer and returns whether the hit killed the target.
    virtual bool OnDirectArrowHit(const RaycastHit& hit, float arrowSpeed, const Vector3& arrowDirection,
                                  shooting::Archer* archer, int& score);
    virtual HitSoundType GetMaterialType() const { return materialType; }
    virtual bool ShouldShowStuck() const { return showStuck; }
    // Whether a camera should still watch a hit timeSinceHit (doubled-clock) seconds old.
    virtual bool KeepWatching(float timeSinceHit) const { return timeSinceHit < watchTime; }
    virtual float GetStartViewDistance() const { return startViewDistance; }
    virtual float GetEndViewDistance() const { return endViewDistance; }
    virtual Vector3 GetViewTargetPoint(const Vector3& arrowTop) const;
    // The launch direction at that speed from a point that hits this target, or zero.
    virtual Vector3 ComputeShootDirection(const Vector3& from, float releaseSpeed) const;

    HitSoundType materialType = HitSoundType::Wood;
    bool showStuck = true;
    float watchTime = 2.0f;             // doubled-clock seconds a hit is watched
    int pointsPerHit = 10;
    bool killedByHit = true;
    float startViewDistance = 1.0f;     // units from the hit the camera starts
    float endViewDistance = 3.0f;       // units from the hit the camera backs off to
    int hits = 0;
    float lastHitSpeed = 0.0f;

    // Everyone told of this target's events, in the order they subscribed.
    Event<ArrowTarget*, TargetEvent> OnTargetEvent;

private:
    void Fire(TargetEvent::EType type) { OnTargetEvent.Raise(this, TargetEvent(type)); }
};

}  // namespace fw::targets
