#pragma once
// Inside the physics facility only: the Bullet objects behind colliders, bodies and joints.

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Math.h"
#include "platform/physics/PhysicsWorld.h"

namespace fw {
class Collider;
class Rigidbody;
class Joint;
}  // namespace fw

namespace fw::detail {

inline btVector3 ToBt(const Vector3& v) { return {v.x, v.y, v.z}; }
inline btQuaternion ToBt(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
inline Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline Quaternion FromBt(const btQuaternion& q) { return Quaternion(q.w(), q.x(), q.y(), q.z()); }

// Broadphase groups: what meets what. Rays carry kRayGroup, so triggers and bodies (whose colliders
// answer for them) never reach a cast.
enum Group : int {
    kColliderGroup = 1,
    kTriggerGroup = 2,
    kBodyGroup = 4,
    kRayGroup = 8,
};
// What the user index of a Bullet object says its user pointer is.
enum OwnerKind : int { kOwnerNone = 0, kOwnerCollider = 1, kOwnerBody = 2 };

struct ColliderCore {
    btCollisionObject object;
    std::unique_ptr<btCollisionShape> shape;  // what the object and the body's compound use
    std::unique_ptr<btCollisionShape> inner;  // a mesh's unscaled tree under the scaled shape
    std::unique_ptr<btTriangleIndexVertexArray> mesh;
    Vector3 scale{1, 1, 1};     // world scale the shape is built for, signs dropped
    uint64_t syncedVersion = 0; // transform version last copied into Bullet
    int index = -1;             // slot in the world's collider list
    int group = 0;              // broadphase group and mask it was added with
    int mask = 0;
};

struct BodyCore {
    btEmptyShape empty;
    btCompoundShape compound{false, 0};
    btRigidBody body{btRigidBody::btRigidBodyConstructionInfo(1.0f, nullptr, &empty)};
    uint64_t syncedVersion = 0;
    int index = -1;
    bool shapeDirty = true;
    bool inWorld = false;
    bool hasMovePosition = false;
    bool hasMoveRotation = false;
    bool placed = false;         // has had a pose since it was last rebuilt
    bool movedThisStep = false;  // the pose of this step came from MovePosition or MoveRotation
    Vector3 movePosition{0, 0, 0};
    Quaternion moveRotation{1, 0, 0, 0};
};

struct JointCore {
    std::unique_ptr<btGeneric6DofSpring2Constraint> constraint;
    btRigidBody* bodyA = nullptr;  // the bodies the constraint was made between
    btRigidBody* bodyB = nullptr;
    bool needsBuild = true;
    int index = -1;
};

struct TriggerPair {
    int trigger;  // instance ids: never reused, so a stale pair never matches a new collider
    int other;
    Collider* triggerCollider;  // valid during the step that found the pair only
    Collider* otherCollider;
    bool operator<(const TriggerPair& o) const { return trigger != o.trigger ? trigger < o.trigger : other < o.other; }
};

// Rejects a body meeting a collider of its own object or of a descendant.
struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
};

}  // namespace fw::detail

namespace fw {

// Bullet's pools for contact manifolds and pair algorithms: 4096 of each by default, every one written
// at the start (4 MB resident). A duel has a handful of bodies touching at once; a full pool falls
// back to the heap.
inline btDefaultCollisionConstructionInfo BulletPoolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 256;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
    return info;
}

struct PhysicsWorld::Impl {
    btDefaultCollisionConfiguration configuration{BulletPoolSizes()};
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    detail::PairFilter filter;

    std::vector<Collider*> colliders;  // registered, each knows its slot
    std::vector<Rigidbody*> bodies;
    std::vector<Joint*> joints;
    uint64_t syncedChanges = 0;  // the engine's transform-change count at the last sync
    bool forceSync = true;       // something joined since

    std::vector<detail::TriggerPair> contacts, previousContacts;
    struct Enter {
        Ref<Collider> trigger;
        Ref<Collider> other;
    };
    std::vector<Enter> enters;
};

}  // namespace fw
