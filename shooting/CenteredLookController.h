#pragma once
// A small tilt parallax for the menu camera: tilting the device sideways turns the view a few degrees,
// and the view centres again when a menu goes away.

#include <functional>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Object.h"

namespace fw::shooting {

class CenteredLookController : public Component {
public:
    // ---- hooks --------------------------------------------------------------------------------
    void Awake() override;  // saves its own rotation and the child camera's angles

    // ---- operations ---------------------------------------------------------------------------
    void CustomUpdate();  // every menu frame
    void CenterViewForMenu(float duration, std::function<void()> onComplete);
    void CenterViewForMenu(std::function<void()> onComplete);
    void RestoreViewAfterMenu(std::function<void()> onComplete);
    static float ClampAngle(float angle, float min, float max);

    // ---- fields -------------------------------------------------------------------------------
    float sensitivityExponent = 1.5f;
    float maximumAngle = 10.0f;        // degrees of yaw at full tilt
    float angleSmoothness = 5.0f;
    float kEditorSensitivity = 10.0f;
    Quaternion savedLocalRotation{1, 0, 0, 0};
    Vector3 savedCameraEuler{0, 0, 0};
    Vector2 middlePressPosition{0, 0};
    std::function<void()> pendingCallback;

private:
    Transform* CameraTransform() const;
    Ref<GameObject> camera_;  // the child "Camera"
};

}  // namespace fw::shooting
