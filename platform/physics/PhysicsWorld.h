#pragma once
// The engine system behind colliders, rigid bodies, joints and casts. Colliders follow their objects:
// before every query and every physics step the objects whose transforms changed are brought up to
// date, and a frame in which nothing moved costs one comparison.

#include <memory>
#include <vector>

#include "platform/Engine.h"
#include "platform/Math.h"
#include "platform/physics/RaycastHit.h"

namespace fw {

class Collider;
class Joint;
class Rigidbody;

class PhysicsWorld final : public EngineSystem {
public:
    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The engine's physics world; attached on first use.
    static PhysicsWorld& Of(Engine& engine);

    // ---- frame ----------------------------------------------------------------------------------
    // One simulation step: kinematic moves, bodies, joints, then new trigger contacts are reported.
    void FixedStep(Engine& engine, float dt) override;

    // ---- queries --------------------------------------------------------------------------------
    bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                 int layerMask);
    bool Linecast(const Vector3& from, const Vector3& to, RaycastHit& hit, int layerMask);
    // Brings every collider and body whose object moved up to date (the queries do it themselves).
    void SyncTransforms();

    Vector3 gravity() const;
    void SetGravity(const Vector3& g);
    size_t colliderCount() const;
    size_t bodyCount() const;
    size_t jointCount() const;  // joints with a live constraint

    struct Impl;
    Impl& impl() { return *impl_; }

private:
    friend class Collider;
    friend class Rigidbody;
    friend class Joint;

    void AddCollider(Collider& c);
    void RemoveCollider(Collider& c);
    void AddBody(Rigidbody& b);
    void RemoveBody(Rigidbody& b);
    void AddJoint(Joint& j);
    void RemoveJoint(Joint& j);
    void RefreshAttachments(GameObject& object);
    void RepairColliders(GameObject& object);
    // Dense lists whose members know their slot: removal swaps the last one in.
    template <typename T>
    static void Enlist(std::vector<T*>& list, T& item);
    template <typename T>
    static void Delist(std::vector<T*>& list, T& item);

    Engine& engine_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace fw
