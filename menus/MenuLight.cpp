/*
 * Finds the pivot once on waking, then sets the light's yaw from it each frame; without a pivot
 * the light keeps its pose.
 */
#include "menus/MenuLight.h"

#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Transform.h"

namespace fw::menus {

void MenuLight::Awake() {
    if (Transform* parent = transform().parent()) {
        if (Transform* pivot = parent->Find("CameraPivot")) cameraPivotTransform = &pivot->gameObject();
    }
}

void MenuLight::Update() {
    const GameObject* pivot = cameraPivotTransform.get();
    if (!pivot) return;
    // A pivot yaw of 350 gives (180 - 350) * -3 + 180 = 690, the same turn as -30.
    transform().SetLocalRotation(math::AngleAxis(LightYaw(pivot->transform().localEulerAngles().y), math::kUp));
}

}  // namespace fw::menus
