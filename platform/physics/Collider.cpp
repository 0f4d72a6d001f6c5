/*
 * Ties a collider to its Bullet object and to the physics world. The Bullet side is made on first
 * use and kept when the collider is disabled. A change to the shape, centre or trigger flag takes
 * a registered collider out of the world, applies the change and adds it back.
 */
#include "platform/physics/Collider.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/physics/BulletCore.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/Rigidbody.h"

namespace fw {

Collider::Collider() = default;

Collider::~Collider() {
    if (world_) world_->RemoveCollider(*this);
}

detail::ColliderCore& Collider::core() const {
    if (!core_) {
        core_ = std::make_unique<detail::ColliderCore>();
        // BuildShape reads the scale from the core, so it is set first.
        core_->scale = glm::abs(transform().lossyScale());
        BuildShape(*core_);
        core_->object.setCollisionShape(core_->shape.get());
    }
    return *core_;
}

void Collider::OnEnable() { PhysicsWorld::Of(engine()).AddCollider(*this); }

void Collider::OnDisable() {
    if (world_) world_->RemoveCollider(*this);
}

void Collider::ShapeChanged() {
    if (!core_) return;  // built with the new dimensions when first needed
    // The local copy tells where to add the collider back, whatever removal does to world_.
    PhysicsWorld* w = world_;
    if (w) w->RemoveCollider(*this);
    BuildShape(*core_);
    // The rebuild can free the old shape, so the object gets the new pointer before it rejoins the
    // world.
    core_->object.setCollisionShape(core_->shape.get());
    if (w) w->AddCollider(*this);
}

void Collider::SetIsTrigger(bool trigger) {
    if (trigger == isTrigger_) return;
    PhysicsWorld* w = world_;
    if (w) w->RemoveCollider(*this);
    // Bullet takes an object's group and mask when it is added, so the flag changes while the
    // collider is out.
    isTrigger_ = trigger;
    if (w) w->AddCollider(*this);
}

void Collider::SetCenter(const Vector3& c) {
    if (c == center_) return;
    PhysicsWorld* w = world_;
    if (w) w->RemoveCollider(*this);
    center_ = c;
    if (w) w->AddCollider(*this);
}

Bounds Collider::bounds() const {
    // Outside a world the answer is a box of zero size at the object's position, ignoring the
    // centre offset.
    if (!world_) return Bounds{transform().position(), math::kZero};
    // Moves made since the last sync must reach Bullet first, or the box would belong to the old
    // pose.
    world_->SyncTransforms();
    btVector3 lo, hi;
    core_->shape->getAabb(core_->object.getWorldTransform(), lo, hi);
    return Bounds::FromMinMax(detail::FromBt(lo), detail::FromBt(hi));
}

// Climbs from the collider's own object to the root: the nearest active body wins, and disabled
// ones are passed over.
Rigidbody* Collider::attachedRigidbody() const {
    for (const GameObject* g = &gameObject(); g; g = g->parent()) {
        for (auto& c : g->components()) {
            if (auto* b = dynamic_cast<Rigidbody*>(c.get()); b && b->isActiveAndEnabled()) return b;
        }
    }
    return nullptr;
}

GameObject* RaycastHit::gameObject() const {
    Collider* c = collider.get();
    return c ? &c->gameObject() : nullptr;
}

Transform* RaycastHit::transform() const {
    Collider* c = collider.get();
    return c ? &c->transform() : nullptr;
}

}  // namespace fw
