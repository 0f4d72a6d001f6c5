#pragma once
// What an arrow and its chase camera ask of a target they strike: who owns a collider, the hit
// itself with its score, the material, whether the arrow stays visible, how long to watch, and where
// the camera looks from. (The scoring targets build on these operations.)

#include <cstdint>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/physics/RaycastHit.h"

namespace fw {
class Collider;
}
namespace fw::shooting {
class Archer;
}

namespace fw::targets {

enum class HitSoundType : int32_t { Wood = 0, Vibrate = 1, Metal = 2, Water = 3, Grass = 4, Fruit = 5 };

struct TargetEvent {
    enum class EType : int32_t { Injured = 0, Destroyed = 1, Escaped = 2 };
    explicit TargetEvent(EType t) : type(t) {}
    EType Type() const { return type; }
    EType type;
};

class ArrowTarget : public Component {
public:
    // ---- operations ---------------------------------------------------------------------------
    // The target on the collider's object or its nearest ancestor.
    static ArrowTarget* GetTargetOfCollider(const Collider* collider);
    static ArrowTarget* GetTargetOfCollider(const Ref<Collider>& collider);
    // Credits the archer and returns whether the hit killed the target.
    bool OnDirectArrowHit(const RaycastHit& hit, float arrowSpeed, const Vector3& arrowDirection,
                          shooting::Archer* archer, int& score);
    HitSoundType GetMaterialType() const { return materialType; }
    bool ShouldShowStuck() const { return showStuck; }
    // Whether a camera should still watch a hit timeSinceHit (doubled) seconds old.
    bool KeepWatching(float timeSinceHit) const { return timeSinceHit < watchTime; }
    float GetStartViewDistance() const { return startViewDistance; }
    float GetEndViewDistance() const { return endViewDistance; }
    Vector3 GetViewTargetPoint(const Vector3& arrowTop) const;
    // The launch direction at that speed from a point that hits this target, or zero.
    Vector3 ComputeShootDirection(const Vector3& from, float releaseSpeed) const;
    // Raises OnTargetEvent.
    void RaiseTargetEvent(TargetEvent::EType type) { OnTargetEvent.Raise(this, TargetEvent(type)); }

    // ---- fields -------------------------------------------------------------------------------
    HitSoundType materialType = HitSoundType::Wood;
    bool showStuck = true;
    float watchTime = 2.0f;             // doubled-clock seconds a hit is watched
    int pointsPerHit = 10;
    bool killedByHit = true;
    float startViewDistance = 1.0f;     // units from the hit the camera starts
    float endViewDistance = 3.0f;       // units from the hit the camera backs off to
    int hits = 0;
    float lastHitSpeed = 0.0f;
    Event<ArrowTarget*, TargetEvent> OnTargetEvent;
};

}  // namespace fw::targets
