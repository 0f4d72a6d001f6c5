#include "shooting/ArrowControls.h"

#include "shooting/Archer.h"

#include "core/ArrowManager.h"
#include "core/Singletons.h"

namespace fw::shooting {

void ArrowControls::Init(Archer* archer, const Color& /*color*/) {
    owner = archer;
    if (core::ArrowManager* arrows = core::Singletons::arrowManager()) arrows->RegisterArrow(this);
}

void ArrowControls::OnDestroy() {
    if (core::ArrowManager* arrows = core::Singletons::arrowManager()) arrows->DeregisterArrow(this);
    OnArrowEvent.Raise(this, ArrowEvent(ArrowEvent::EType::StopWatching));
}

}  // namespace fw::shooting

namespace fw::shooting {

void ArrowControls::Shoot(float force, std::optional<Vector3> cameraPos, std::optional<Quaternion> cameraQ, float fov,
                          float bowAngle) {
    shotForce = force;
    shotWithCamera = cameraPos.has_value() && cameraQ.has_value();
    shotFov = fov;
    shotBowAngle = bowAngle;
    shotDirection = transform().forward();
    isFlying = true;
}

}  // namespace fw::shooting
