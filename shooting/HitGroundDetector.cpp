/*
 * Sorts trigger contacts by the other object's tag and raises the matching event with a contact
 * point; objects with other tags are ignored.
 */
#include "shooting/HitGroundDetector.h"

#include "platform/GameObject.h"
#include "platform/physics/Collider.h"

namespace fw::shooting {

void HitGroundDetector::OnTriggerEnter(Collider& other) {
    const GameObject& go = other.gameObject();
    if (go.CompareTag("Water")) {
        OnHitWater.Raise(other.ClosestPointOnBounds(transform().position()));
    } else if (go.CompareTag("Terrain")) {
        OnHitTerrain.Raise(other.ClosestPointOnBounds(transform().position()));
    }
}

}  // namespace fw::shooting
