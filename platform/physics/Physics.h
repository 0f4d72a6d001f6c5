#pragma once
// Collision queries of the running engine's physics world, for game code. Casts see colliders of the
// layers in the mask and never trigger volumes; the closest hit wins.

#include <limits>

#include "platform/Math.h"
#include "platform/physics/RaycastHit.h"

namespace fw {

class Engine;
class PhysicsWorld;

class Physics {
public:
    static constexpr int kIgnoreRaycastLayer = 2;
    // Every layer but Ignore_Raycast: the mask of callers that give none.
    static constexpr int kDefaultRaycastLayers = ~(1 << kIgnoreRaycastLayer);
    static constexpr int kAllLayers = ~0;
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // The physics world of an engine, made and attached on first use.
    static PhysicsWorld& Attach(Engine& engine);

    // A ray from origin along direction (any length but zero), up to maxDistance (infinite reaches 10 km).
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = kInfinity, int layerMask = kDefaultRaycastLayers);
    // The segment from one point to another.
    static bool Linecast(const Vector3& from, const Vector3& to, RaycastHit& hit,
                         int layerMask = kDefaultRaycastLayers);

    static Vector3 gravity();
    static void SetGravity(const Vector3& g);
};

}  // namespace fw
