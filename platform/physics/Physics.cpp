/*
 * Forwards static calls to the physics world of the engine that is current at the time of the
 * call. Running looks that world up and makes it if needed; with no engine it logs an error, and
 * casts then report no hit.
 */
#include "platform/physics/Physics.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/physics/PhysicsWorld.h"

namespace fw {
namespace {
PhysicsWorld* Running() {
    Engine* e = Engine::Current();
    if (!e) {
        Log::Error("Physics: no engine is running");
        return nullptr;
    }
    return &PhysicsWorld::Of(*e);
}
}  // namespace

PhysicsWorld& Physics::Attach(Engine& engine) { return PhysicsWorld::Of(engine); }

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask) {
    PhysicsWorld* w = Running();
    return w && w->Raycast(origin, direction, hit, maxDistance, layerMask);
}

bool Physics::Linecast(const Vector3& from, const Vector3& to, RaycastHit& hit, int layerMask) {
    PhysicsWorld* w = Running();
    return w && w->Linecast(from, to, hit, layerMask);
}

Vector3 Physics::gravity() {
    PhysicsWorld* w = Running();
    // Without an engine the caller gets the same gravity that a new world starts with.
    return w ? w->gravity() : Vector3(0, -9.81f, 0);
}

void Physics::SetGravity(const Vector3& g) {
    if (PhysicsWorld* w = Running()) w->SetGravity(g);
}

}  // namespace fw
