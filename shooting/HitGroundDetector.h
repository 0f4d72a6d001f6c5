#pragma once
// A trigger volume on a flying object (a thrown duck) that reports touching water or the ground.

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Math.h"

namespace fw::shooting {

class HitGroundDetector : public Component {
public:
    // ---- hooks --------------------------------------------------------------------------------
    void OnTriggerEnter(Collider& other) override;  // water or terrain: raise the event

    // ---- events: the point of the other collider's box nearest to this object --------------------
    Event<Vector3> OnHitWater;
    Event<Vector3> OnHitTerrain;
};

}  // namespace fw::shooting
