#include "targets/ArrowTarget.h"

#include "core/GameManager.h"
#include "core/Singletons.h"
#include "platform/GameObject.h"
#include "platform/physics/Collider.h"
#include "shooting/Archer.h"
#include "shooting/Ballistics.h"

namespace fw::targets {

void ArrowTarget::Start() {
    if (core::GameManager* game = core::Singletons::gameManager()) game->RegisterTarget(this);
}

void ArrowTarget::Deactivate() {
    if (core::GameManager* game = core::Singletons::gameManager()) game->DeregisterTarget(this);
    Escape();
}

ArrowTarget* ArrowTarget::GetTargetOfCollider(const Collider* collider) {
    return collider ? collider->gameObject().GetComponentInParent<ArrowTarget>(true) : nullptr;
}

ArrowTarget* ArrowTarget::GetTargetOfCollider(const Ref<Collider>& collider) {
    return GetTargetOfCollider(collider.get());
}

bool ArrowTarget::OnDirectArrowHit(const RaycastHit& /*hit*/, float arrowSpeed, const Vector3& /*direction*/,
                                   shooting::Archer* archer, int& score) {
    ++hits;
    lastHitSpeed = arrowSpeed;
    score = pointsPerHit;
    if (archer) archer->ScoreHit(score);
    return killedByHit;
}

Vector3 ArrowTarget::GetViewTargetPoint(const Vector3& /*arrowTop*/) const { return transform().position(); }

Vector3 ArrowTarget::ComputeShootDirection(const Vector3& from, float releaseSpeed) const {
    return shooting::Ballistics::ComputeDirectionForStaticTarget(from, transform().position(), releaseSpeed);
}

}  // namespace fw::targets
