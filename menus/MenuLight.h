#pragma once
// A menu's light node: it swings with the menu camera's parallax pivot ("CameraPivot", beside it under
// the same parent), three times as far and in the same sense, so the boards' lighting moves as the
// view does.

#include "platform/Component.h"
#include "platform/Object.h"

namespace fw::menus {

class MenuLight : public Component {
public:
    static constexpr float kSwing = 3.0f;  // the light's turn per degree of the pivot's

    void Awake() override;   // finds the pivot
    void Update() override;  // turns the light about the vertical axis

    // The light's yaw, in degrees, for the pivot's yaw (as read, 0 to 360).
    static float LightYaw(float pivotYaw) { return (180.0f - pivotYaw) * -kSwing + 180.0f; }

    Ref<GameObject> cameraPivotTransform;  // "CameraPivot"
};

}  // namespace fw::menus
