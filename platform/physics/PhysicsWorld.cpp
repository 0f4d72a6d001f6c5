/*
 * Mirrors colliders, rigid bodies and joints into one Bullet world and carries poses both ways.
 * FixedStep applies requested moves, rebuilds changed bodies, syncs transforms, makes waiting
 * constraints, simulates, writes the results back and then reports new trigger contacts; that
 * order matters because each stage reads what the one before it left. Version counters on the
 * transforms tell the sync what has moved. A collider on an object with a body exists twice, as a
 * static object for casts and triggers and as a part of the body's compound, and the pair filter
 * keeps the two from colliding.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/physics/BulletCore.h"
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include "platform/physics/Collider.h"
#include "platform/physics/Joint.h"
#include "platform/physics/Rigidbody.h"

namespace fw {
namespace {

using namespace detail;

constexpr float kLongestRay = 10000.0f;  // an unlimited ray stops here; float precision stays near 1 mm

// The enabled rigid body on this very object, if any.
Rigidbody* LiveBodyOn(const GameObject& g) {
    for (auto& c : g.components()) {
        if (auto* b = dynamic_cast<Rigidbody*>(c.get()); b && b->isActiveAndEnabled()) return b;
    }
    return nullptr;
}

// The closest collider that the mask sees; triggers and bodies are kept out by their groups.
struct ClosestHit final : btCollisionWorld::RayResultCallback {
    explicit ClosestHit(int mask) : layerMask(mask) {
        m_collisionFilterGroup = kRayGroup;
        m_collisionFilterMask = kColliderGroup;
        m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }
    // Replaces Bullet's mask test with one on the object's layer: with a mask of ~(1 << 2), layer
    // 2 shifts down to a 0 bit and is skipped, while layer 3 gives 1 and is tested. The group
    // check must come first, because only objects in kColliderGroup are known to carry a Collider
    // as user pointer.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (!(proxy->m_collisionFilterGroup & kColliderGroup)) return false;
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const auto* c = static_cast<const Collider*>(object->getUserPointer());
        const GameObject& g = c->gameObject();
        return ((unsigned(layerMask) >> unsigned(g.layer())) & 1u) != 0 && !g.isDestroyed();
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        // Bullet passes over anything beyond this fraction, so each accepted hit shortens the ray
        // and the last one stored is the closest.
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        normal = normalInWorldSpace ? r.m_hitNormalLocal
                                    : m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        return r.m_hitFraction;
    }
    int layerMask;
    btVector3 normal{0, 0, 0};
};

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

bool detail::PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
    // Both sides must accept each other; a mask that matches one way only is not enough.
    if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
        !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask)) {
        return false;
    }
    const auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
    // Pairs arrive in either order. After the swap a body and collider pair has the body in a, and
    // other combinations pass on the next line.
    if (a->getUserIndex() == kOwnerCollider) std::swap(a, b);
    if (a->getUserIndex() != kOwnerBody || b->getUserIndex() != kOwnerCollider) return true;
    const auto* body = static_cast<const Rigidbody*>(a->getUserPointer());
    const auto* collider = static_cast<const Collider*>(b->getUserPointer());
    // A collider whose object has a body is part of that body's shape: bodies meet the body, not
    // the collider's resting copy. And a body never meets the colliders it carries.
    return !LiveBodyOn(collider->gameObject()) && !collider->transform().IsChildOf(body->transform());
}

PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(engine), impl_(std::make_unique<Impl>()) {
    Impl& m = *impl_;
    m.world.setGravity(btVector3(0, -9.81f, 0));
    m.world.setForceUpdateAllAabbs(false);  // sleeping colliders are updated by the sync when they move
    m.world.getPairCache()->setOverlapFilterCallback(&m.filter);
    m.contacts.reserve(64);
    m.previousContacts.reserve(64);
    m.enters.reserve(16);
}

// Components can outlive the world, so each is detached and its world_ cleared, which turns its
// later removal into a no-op. Constraints go first because they refer to the bodies.
PhysicsWorld::~PhysicsWorld() {
    Impl& m = *impl_;
    for (Joint* j : m.joints) {
        if (j->core_->constraint) m.world.removeConstraint(j->core_->constraint.get());
        j->core_->constraint.reset();
        j->core_->index = -1;
        j->world_ = nullptr;
    }
    for (Rigidbody* b : m.bodies) {
        if (b->core_->inWorld) m.world.removeRigidBody(&b->core_->body);
        b->core_->inWorld = false;
        b->core_->index = -1;
        b->world_ = nullptr;
    }
    for (Collider* c : m.colliders) {
        m.world.removeCollisionObject(&c->core_->object);
        c->core_->index = -1;
        c->world_ = nullptr;
    }
}

PhysicsWorld& PhysicsWorld::Of(Engine& engine) {
    if (auto* w = engine.GetSystem<PhysicsWorld>()) return *w;
    return *engine.AddSystem(std::make_unique<PhysicsWorld>(engine));
}

Vector3 PhysicsWorld::gravity() const { return FromBt(impl_->world.getGravity()); }

void PhysicsWorld::SetGravity(const Vector3& g) {
    impl_->world.setGravity(ToBt(g));
    // Bullet gives a body the world's gravity when it is added, and RefreshAttachments adds it
    // again at the next step.
    for (Rigidbody* b : impl_->bodies) b->core_->shapeDirty = true;  // bodies take it when rebuilt
}

size_t PhysicsWorld::colliderCount() const { return impl_->colliders.size(); }
size_t PhysicsWorld::bodyCount() const { return impl_->bodies.size(); }
size_t PhysicsWorld::jointCount() const {
    size_t n = 0;
    // Joints still waiting for a body have no constraint and are not counted.
    for (Joint* j : impl_->joints) n += j->core_->constraint != nullptr;
    return n;
}

template <typename T>
void PhysicsWorld::Enlist(std::vector<T*>& list, T& item) {
    // The slot is remembered in the item so that Delist needs no search.
    item.core_->index = int(list.size());
    list.push_back(&item);
}

template <typename T>
void PhysicsWorld::Delist(std::vector<T*>& list, T& item) {
    // Fills the gap with the last item, so order is not kept: taking A from [A, B, C] leaves [C,
    // B] with C's index set to 0. The item's own index is cleared last, because when it is itself
    // the last one the line that sets index to i writes to it too.
    const int i = item.core_->index;
    list[size_t(i)] = list.back();
    list[size_t(i)]->core_->index = i;
    list.pop_back();
    item.core_->index = -1;
}

// ---- colliders ----------------------------------------------------------------------------------

namespace {

void PlaceCollider(Collider& c, ColliderCore& core, btCollisionWorld& world, const Vector3& origin) {
    const Transform& t = c.transform();
    Quaternion r = t.rotation();
    // The origin is scaled before it is turned: with scale 2 and no rotation, an origin of (1, 0,
    // 0) puts the shape 2 units along x from the object.
    Vector3 p = t.position() + r * (core.scale * origin);
    core.object.setWorldTransform(btTransform(ToBt(r), ToBt(p)));
    // An object that is listed but not yet added to the world has no broadphase handle, as when
    // AddCollider places it, and then there is no box to update.
    if (core.index >= 0 && core.object.getBroadphaseHandle()) world.updateSingleAabb(&core.object);
}

}  // namespace

void PhysicsWorld::AddCollider(Collider& c) {
    if (c.world_) return;
    Impl& m = *impl_;
    ColliderCore& core = c.core();
    Enlist(m.colliders, c);
    c.world_ = this;

    btCollisionObject& o = core.object;
    o.setUserPointer(&c);
    o.setUserIndex(kOwnerCollider);
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (c.isTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    o.setCollisionFlags(flags);
    // Triggers look for contacts every step; plain colliders rest until the sync moves them.
    o.forceActivationState(c.isTrigger() ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);

    const Vector3 scale = glm::abs(c.transform().lossyScale());
    // The shape in the core was built for core.scale, so it is refitted only when the object's
    // scale differs. Rescale may replace the shape, hence the fresh pointer given to the object.
    if (scale != core.scale) {
        core.scale = scale;
        c.Rescale(core);
        o.setCollisionShape(core.shape.get());
    }
    core.syncedVersion = c.transform().worldVersion();
    // Placed before it is added, so that the broadphase takes it in with the right box.
    PlaceCollider(c, core, m.world, c.shapeOrigin());
    core.group = c.isTrigger() ? kTriggerGroup : kColliderGroup;
    // Triggers meet colliders and other triggers. Plain colliders meet triggers, bodies and rays
    // but not each other, since both are static and have nothing to resolve.
    core.mask = c.isTrigger() ? (kColliderGroup | kTriggerGroup) : (kTriggerGroup | kBodyGroup | kRayGroup);
    m.world.addCollisionObject(&o, core.group, core.mask);
    // The body takes the shape into its compound at the start of the next step.
    if (Rigidbody* b = LiveBodyOn(c.gameObject())) b->core().shapeDirty = true;
    m.forceSync = true;
}

void PhysicsWorld::RemoveCollider(Collider& c) {
    if (c.world_ != this) return;
    Impl& m = *impl_;
    ColliderCore& core = *c.core_;
    m.world.removeCollisionObject(&core.object);
    Delist(m.colliders, c);
    // Cleared before the rebuild below, which leaves out colliders whose world_ is not this one;
    // otherwise the departing shape would go straight back into the compound.
    c.world_ = nullptr;
    // The body's compound may hold this shape: rebuild it now, before the shape can go.
    if (Rigidbody* b = LiveBodyOn(c.gameObject())) RefreshAttachments(b->gameObject());
}

void PhysicsWorld::SyncTransforms() {
    Impl& m = *impl_;
    const uint64_t changes = engine_.transformChanges();
    // One engine-wide counter answers the common case of nothing having moved, so repeated casts
    // do not walk the lists. forceSync covers additions and rebuilds, which do not move a
    // transform.
    if (!m.forceSync && changes == m.syncedChanges) return;
    m.forceSync = false;
    for (Collider* c : m.colliders) {
        ColliderCore& core = *c->core_;
        const Transform& t = c->transform();
        const uint64_t v = t.worldVersion();
        if (v == core.syncedVersion) continue;
        core.syncedVersion = v;
        const Vector3 scale = glm::abs(t.lossyScale());
        if (scale != core.scale) {
            core.scale = scale;
            c->Rescale(core);
            core.object.setCollisionShape(core.shape.get());
            // The compound holds offsets worked out from the old scale, and perhaps a shape that
            // Rescale has just replaced.
            if (Rigidbody* b = LiveBodyOn(c->gameObject())) RefreshAttachments(b->gameObject());
        }
        PlaceCollider(*c, core, m.world, c->shapeOrigin());
    }
    // Bodies come after colliders: a rescale above may have rebuilt a body and reset its
    // syncedVersion, and this loop then places it in the same pass.
    for (Rigidbody* b : m.bodies) {
        BodyCore& core = *b->core_;
        const Transform& t = b->transform();
        const uint64_t v = t.worldVersion();
        if (v == core.syncedVersion) continue;
        core.syncedVersion = v;
        const Quaternion r = t.rotation();
        // Bullet puts a body's origin at its centre of mass: an unturned object at (5, 0, 0) with
        // its centre at (0, 1, 0) has its body at (5, 1, 0).
        const btTransform pose(ToBt(r), ToBt(t.position() + r * b->centerOfMass()));
        core.body.setWorldTransform(pose);
        // A kinematic body sent by MovePosition keeps where it came from, so the step gives it the
        // velocity of the move; any other change of pose is a jump.
        if (!core.movedThisStep || !core.placed) core.body.setInterpolationWorldTransform(pose);
        core.placed = true;
        // A sleeping body would otherwise stay asleep at its new place, even with nothing under
        // it.
        core.body.activate(true);
        if (core.inWorld) m.world.updateSingleAabb(&core.body);
    }
    m.syncedChanges = engine_.transformChanges();
}

// ---- bodies -------------------------------------------------------------------------------------

void PhysicsWorld::AddBody(Rigidbody& b) {
    if (b.world_) return;
    Impl& m = *impl_;
    BodyCore& core = b.core();
    Enlist(m.bodies, b);
    b.world_ = this;
    core.body.setUserPointer(&b);
    core.body.setUserIndex(kOwnerBody);
    core.syncedVersion = 0;
    core.shapeDirty = true;
    RefreshAttachments(b.gameObject());
    // Comes once the body is live, because the pair filter's answer for these colliders depends on
    // that.
    RepairColliders(b.gameObject());
    m.forceSync = true;
}

// The object's colliders join or leave a body's shape: their contacts with bodies are found afresh.
void PhysicsWorld::RepairColliders(GameObject& object) {
    Impl& m = *impl_;
    for (auto& comp : object.components()) {
        auto* c = dynamic_cast<Collider*>(comp.get());
        if (!c || c->world_ != this) continue;
        ColliderCore& core = *c->core_;
        // Removing the object drops its cached pairs, and adding it back runs the pair filter on
        // them again; a cached pair would keep its old answer.
        m.world.removeCollisionObject(&core.object);
        m.world.addCollisionObject(&core.object, core.group, core.mask);
    }
}

void PhysicsWorld::RemoveBody(Rigidbody& b) {
    if (b.world_ != this) return;
    Impl& m = *impl_;
    BodyCore& core = *b.core_;
    // Constraints refer to the body directly, so they must go before it does. needsBuild lets them
    // form again, with fresh frames, if the body comes back.
    for (Joint* j : m.joints) {
        JointCore& jc = *j->core_;
        if (jc.constraint && (jc.bodyA == &core.body || jc.bodyB == &core.body)) {
            m.world.removeConstraint(jc.constraint.get());
            jc.constraint.reset();
            jc.needsBuild = true;
        }
    }
    if (core.inWorld) m.world.removeRigidBody(&core.body);
    core.inWorld = false;
    Delist(m.bodies, b);
    b.world_ = nullptr;
    // Another body on the object (a replacement waiting for the old one's end) takes the colliders.
    if (Rigidbody* other = LiveBodyOn(b.gameObject()); other && other != &b) other->core().shapeDirty = true;
    RepairColliders(b.gameObject());
}

// Rebuilds the body of the object: its compound from the object's colliders, mass and flags.
void PhysicsWorld::RefreshAttachments(GameObject& object) {
    Rigidbody* b = LiveBodyOn(object);
    if (!b || b->world_ != this) return;
    Impl& m = *impl_;
    BodyCore& core = *b->core_;
    // Taken out while shape, mass and flags change, because Bullet sorts a body into its lists and
    // sets its gravity when it is added.
    if (core.inWorld) m.world.removeRigidBody(&core.body);
    while (core.compound.getNumChildShapes() > 0) core.compound.removeChildShapeByIndex(core.compound.getNumChildShapes() - 1);
    for (auto& comp : object.components()) {
        auto* c = dynamic_cast<Collider*>(comp.get());
        // Triggers stay out of the compound, so they add neither contacts nor inertia to the body.
        if (!c || c->world_ != this || c->isTrigger()) continue;
        // Measured from the centre of mass, where the body has its origin: scale 2, shape origin
        // (0, 1, 0) and centre (0, 0.5, 0) give (0, 1.5, 0).
        const Vector3 offset = c->core_->scale * c->shapeOrigin() - b->centerOfMass();
        core.compound.addChildShape(btTransform(btQuaternion::getIdentity(), ToBt(offset)), c->core_->shape.get());
    }
    const bool hasShape = core.compound.getNumChildShapes() > 0;
    core.body.setCollisionShape(hasShape ? static_cast<btCollisionShape*>(&core.compound) : &core.empty);

    int flags = core.body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (b->isKinematic()) {
        core.body.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        // Zero mass keeps forces and contacts from moving the body; only its transform does. The
        // velocities are cleared so that none is left over from a time as a dynamic body.
        core.body.setMassProps(0, btVector3(0, 0, 0));
        core.body.setLinearVelocity(btVector3(0, 0, 0));
        core.body.setAngularVelocity(btVector3(0, 0, 0));
        core.body.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        core.body.setCollisionFlags(flags);
        // Bullet treats a mass of zero as immovable, so a dynamic body gets at least a tiny one.
        const btScalar mass = std::max(b->mass(), 1e-6f);
        // Stands in when there is no shape to work it out from, so that the body can still turn:
        // mass 10 gives 1 about each axis.
        btVector3 inertia(mass * 0.1f, mass * 0.1f, mass * 0.1f);
        if (hasShape) core.compound.calculateLocalInertia(mass, inertia);
        core.body.setMassProps(mass, inertia);
        core.body.forceActivationState(ACTIVE_TAG);
        core.body.setDeactivationTime(0);
    }
    core.body.updateInertiaTensor();
    // Drag as a share of speed lost per second, for the step length in use.
    const float dt = std::max(engine_.time().fixedDeltaTime, 1e-4f);
    auto damping = [dt](float drag) {
        // Bullet multiplies speed by (1 - damping)^dt, so this value makes each step scale it by 1
        // / (1 + dt * drag). With dt 0.02 and drag 1 a step keeps 0.98, fifty steps keep about
        // 0.37, and the damping is about 0.63.
        return math::Clamp01(1.0f - std::pow(1.0f / (1.0f + dt * std::max(drag, 0.0f)), 1.0f / dt));
    };
    core.body.setDamping(damping(b->drag()), damping(b->angularDrag()));
    if (b->useGravity()) {
        core.body.setFlags(core.body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    } else {
        core.body.setFlags(core.body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        // The flag stops the world from setting gravity when the body is added, but gravity from
        // an earlier time would remain without this.
        core.body.setGravity(btVector3(0, 0, 0));
    }
    core.syncedVersion = 0;  // the centre of mass may have moved: placed afresh by the next sync
    // Makes the next sync reset the interpolation pose too, so that a shifted centre is not taken
    // for motion, even if the body was moved this step.
    core.placed = false;
    // A body without a shape gets an empty mask and so meets nothing.
    m.world.addRigidBody(&core.body, kBodyGroup, hasShape ? (kColliderGroup | kBodyGroup) : 0);
    core.inWorld = true;
    core.shapeDirty = false;
    m.forceSync = true;
}

// ---- joints -------------------------------------------------------------------------------------

void PhysicsWorld::AddJoint(Joint& j) {
    if (j.world_) return;
    // Set on every enable, so that the frames come from the poses at that time and not from an
    // earlier stay in the world.
    j.core_->needsBuild = true;
    Enlist(impl_->joints, j);
    j.world_ = this;
}

void PhysicsWorld::RemoveJoint(Joint& j) {
    if (j.world_ != this) return;
    Impl& m = *impl_;
    JointCore& core = *j.core_;
    if (core.constraint) m.world.removeConstraint(core.constraint.get());
    core.constraint.reset();
    Delist(m.joints, j);
    j.world_ = nullptr;
}

namespace {

// A rotation whose x axis is `axis` and whose y axis is as near `secondary` as possible.
Quaternion JointBasis(const Vector3& axis, const Vector3& secondary) {
    Vector3 x = math::Normalized(axis);
    // A unit vector has a squared length near 1, so a smaller result means that the axis had no
    // direction.
    if (math::SqrMagnitude(x) < 0.5f) x = math::kRight;
    Vector3 y = secondary - x * math::Dot(secondary, x);
    // A secondary axis along x leaves nothing after the projection, so another is chosen. With
    // both at (0, 1, 0), x.y is 1 and kForward is taken, because kUp would be parallel as well.
    if (math::SqrMagnitude(y) < 1e-8f) {
        y = std::fabs(x.y) < 0.9f ? math::kUp : math::kForward;
        y -= x * math::Dot(y, x);
    }
    y = math::Normalized(y);
    Vector3 z = math::Cross(x, y);
    return glm::quat_cast(glm::mat3(x, y, z));
}

}  // namespace

// ---- the step -----------------------------------------------------------------------------------

void PhysicsWorld::FixedStep(Engine&, float dt) {
    Impl& m = *impl_;
    for (Rigidbody* b : m.bodies) {
        BodyCore& core = *b->core_;
        // Requested moves go through the transform, so the sync below picks them up like any other
        // change.
        if (core.hasMovePosition) b->transform().SetPosition(core.movePosition);
        if (core.hasMoveRotation) b->transform().SetRotation(core.moveRotation);
        core.movedThisStep = b->isKinematic() && (core.hasMovePosition || core.hasMoveRotation);
        core.hasMovePosition = core.hasMoveRotation = false;
    }
    for (size_t i = 0; i < m.bodies.size(); ++i) {
        if (m.bodies[i]->core_->shapeDirty) RefreshAttachments(m.bodies[i]->gameObject());
    }
    // Must precede the joints, whose frames are measured against the bodies' Bullet poses.
    SyncTransforms();

    for (Joint* j : m.joints) {
        JointCore& core = *j->core_;
        if (!core.needsBuild) continue;
        Rigidbody* a = j->body();
        Rigidbody* connected = j->connectedBody();
        // needsBuild stays set, so the joint tries again each step until its own body is in the
        // world.
        if (!a || a->world_ != this) continue;
        if (connected && connected->world_ != this) continue;  // waits for the connected body
        if (connected == a) {
            Log::Error("Joint on \"" + j->gameObject().name() + "\" is connected to its own body");
            // Cleared so that the error is logged once and not at every step; Rebuild or enabling
            // the joint again sets it anew.
            core.needsBuild = false;
            continue;
        }
        const Transform& t = j->transform();
        // One world frame is expressed in the space of each body, so both halves coincide now and
        // the present pose counts as zero for limits and springs.
        const btTransform frame(ToBt(t.rotation() * JointBasis(j->axis(), j->secondaryAxisForFrame())),
                                ToBt(t.TransformPoint(j->anchor())));
        btRigidBody& bodyA = a->core_->body;
        btRigidBody& bodyB = connected ? connected->core_->body : btTypedConstraint::getFixedBody();
        core.constraint = std::make_unique<btGeneric6DofSpring2Constraint>(
            bodyA, bodyB, bodyA.getWorldTransform().inverse() * frame, bodyB.getWorldTransform().inverse() * frame,
            RO_XYZ);
        core.bodyA = &bodyA;
        core.bodyB = &bodyB;
        // Limits pull back firmly: a hinge must not sag off its axis.
        for (int axis = 0; axis < 6; ++axis) core.constraint->setParam(BT_CONSTRAINT_STOP_ERP, 0.8f, axis);
        j->ApplySettings(core);
        // The true turns off collisions between the two joined bodies, which often overlap at the
        // joint.
        m.world.addConstraint(core.constraint.get(), true);
        bodyA.activate(true);
        core.needsBuild = false;
    }

    // With no substeps allowed, Bullet advances by exactly dt in a single step and keeps no
    // leftover time of its own.
    m.world.stepSimulation(dt, 0, dt);
    for (Rigidbody* b : m.bodies) b->core_->movedThisStep = false;

    for (Rigidbody* b : m.bodies) {
        BodyCore& core = *b->core_;
        // Sleeping bodies have not moved; skipping them leaves their transform versions alone, so
        // the next sync has less to do.
        if (b->isKinematic() || !core.inWorld || !core.body.isActive()) continue;
        const btTransform& pose = core.body.getWorldTransform();
        const Quaternion r = FromBt(pose.getRotation());
        // Undoes the centre of mass shift made in SyncTransforms: a body at (5, 1, 0) with its
        // centre at (0, 1, 0) puts the object at (5, 0, 0).
        b->transform().SetPositionAndRotation(FromBt(pose.getOrigin()) - r * b->centerOfMass(), r);
        // Records the write just made, so that the next sync does not take it for a move from
        // outside and wake the body.
        core.syncedVersion = b->transform().worldVersion();
    }

    // New trigger contacts since the last step.
    m.contacts.clear();
    const int manifolds = m.dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* pm = m.dispatcher.getManifoldByIndexInternal(i);
        const btCollisionObject* a = pm->getBody0();
        const btCollisionObject* b = pm->getBody1();
        // Contacts with a body's compound are skipped; the body's colliders also exist as collider
        // objects and report through those.
        if (a->getUserIndex() != kOwnerCollider || b->getUserIndex() != kOwnerCollider) continue;
        bool touching = false;
        // Bullet keeps contact points for shapes that are near but still apart, and their distance
        // is above zero.
        for (int k = 0; k < pm->getNumContacts() && !touching; ++k) touching = pm->getContactPoint(k).getDistance() <= 0;
        if (!touching) continue;
        auto* ca = static_cast<Collider*>(a->getUserPointer());
        auto* cb = static_cast<Collider*>(b->getUserPointer());
        // When both are triggers the pair is stored twice, once from each side, so both get the
        // hook.
        if (ca->isTrigger()) m.contacts.push_back({ca->GetInstanceID(), cb->GetInstanceID(), ca, cb});
        if (cb->isTrigger()) m.contacts.push_back({cb->GetInstanceID(), ca->GetInstanceID(), cb, ca});
    }
    // Sorted for the binary search, which also relies on previousContacts being this list from the
    // step before. A pair touching in steps 1 and 2, apart in 3 and touching in 4 enters in steps
    // 1 and 4.
    std::sort(m.contacts.begin(), m.contacts.end());
    for (const TriggerPair& p : m.contacts) {
        if (!std::binary_search(m.previousContacts.begin(), m.previousContacts.end(), p)) {
            m.enters.push_back({Ref<Collider>(p.triggerCollider), Ref<Collider>(p.otherCollider)});
        }
    }
    std::swap(m.contacts, m.previousContacts);

    // Hooks may make and destroy colliders: the list is walked by index and handles are checked.
    for (size_t i = 0; i < m.enters.size(); ++i) {
        Collider* trigger = m.enters[i].trigger.get();
        if (!trigger || !trigger->isActiveAndEnabled() || trigger->gameObject().isDestroyed()) continue;
        GameObject& g = trigger->gameObject();
        for (size_t k = 0; k < g.components().size(); ++k) {
            // Looked up again before each hook, since the one before may have destroyed or
            // disabled the other collider.
            Collider* other = m.enters[i].other.get();
            if (!other || !other->isActiveAndEnabled()) break;
            Component* c = g.components()[k].get();
            if (c->isActiveAndEnabled()) c->OnTriggerEnter(*other);
        }
    }
    m.enters.clear();
}

// ---- queries ------------------------------------------------------------------------------------

bool PhysicsWorld::Linecast(const Vector3& from, const Vector3& to, RaycastHit& hit, int layerMask) {
    if (!Finite(from) || !Finite(to)) {
        Log::Warning("Physics: a cast with a point that is not a finite number was ignored");
        return false;
    }
    if (from == to) return false;
    // Casts between steps see transforms changed since the last one.
    SyncTransforms();
    ClosestHit cb(layerMask);
    const btVector3 a = ToBt(from), b = ToBt(to);
    impl_->world.rayTest(a, b, cb);
    // On a miss hit is left as the caller passed it.
    if (!cb.hasHit()) return false;
    const float f = cb.m_closestHitFraction;
    // The fraction runs along the whole segment: 0.25 of a cast from x = 0 to x = 10 gives a point
    // at 2.5 and a distance of 2.5.
    hit.point = from + (to - from) * f;
    hit.normal = math::Normalized(FromBt(cb.normal));
    hit.distance = math::Distance(from, to) * f;
    hit.collider = static_cast<Collider*>(cb.m_collisionObject->getUserPointer());
    return true;
}

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                           int layerMask) {
    const Vector3 d = math::Normalized(direction);
    // Rejects directions of no length as well as infinite or NaN ones, which do not normalize to a
    // unit vector.
    if (math::SqrMagnitude(d) < 0.5f || !Finite(d)) {
        Log::Warning("Physics: a ray cast without a direction was ignored");
        return false;
    }
    if (!(maxDistance > 0)) return false;  // also NaN
    // The direction's length plays no part: (0, 0, 5) with a distance of 3 ends 3 units away, and
    // an infinite distance ends at kLongestRay, which keeps the end point finite for Linecast.
    return Linecast(origin, origin + d * std::min(maxDistance, kLongestRay), hit, layerMask);
}

}  // namespace fw
