#pragma once
// One arrow: on the bow, in flight along its parabola, stuck in what it hit.

#include <optional>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "shooting/ArrowEvent.h"
#include "targets/ArrowTarget.h"

namespace fw::shooting {

class Archer;

// Stand-in: flight and impact are still to come; it joins the scene's arrow set when initialised,
// records its launch, and reports StopWatching when destroyed.
class ArrowControls : public Component {
public:
    void OnDestroy() override;  // leaves the arrow set, reports StopWatching

    void Init(Archer* archer, const Color& color);
    void Show() { isHidden = false; }
    void Hide() { isHidden = true; }
    // Only records the launch: the stand-in does not fly.
    void Shoot(float force, std::optional<Vector3> cameraPos, std::optional<Quaternion> cameraQ, float fov,
               float bowAngle);
    targets::ArrowTarget* GetTarget() const { return arrowTarget.get(); }

    Event<ArrowControls*, ArrowEvent> OnArrowEvent;

    float length = 1.0f;                  // units
    Ref<Archer> owner;
    Ref<targets::ArrowTarget> arrowTarget;
    bool isHidden = true;
    bool isFlying = false;
    float shotForce = 0.0f;
    bool shotWithCamera = false;
    float shotFov = 0.0f;
    float shotBowAngle = 0.0f;
    Vector3 shotDirection{0, 0, 0};
};

}  // namespace fw::shooting
