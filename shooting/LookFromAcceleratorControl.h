#pragma once
// Turns the player's view: with tilt control at a speed set by how far the device is tilted from its
// calibrated rest attitude, with finger control from the drags the bow hands over. Drives a yaw stage
// on its own object and a pitch stage on the child camera.

#include <functional>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "shooting/MouseLookiPhone.h"

namespace fw::shooting {

class LookFromAcceleratorControl : public Component {
public:
    static constexpr float kFilteringFactor = 0.6f;  // weight of a new accelerometer sample
    static constexpr float kMaxStep = 0.02f;         // seconds: the longest step one frame turns for

    // ---- hooks --------------------------------------------------------------------------------
    void Awake() override;      // finds and sets up the two stages, reads the settings
    void Update() override;     // tilt turning
    void OnDestroy() override;  // stops listening to the settings

    // ---- operations ---------------------------------------------------------------------------
    void SetTiltControl(bool allowHorizontalTilting, bool allowVerticalTilting, float minHorizAngle,
                        float maxHorizAngle, float minVertAngle, float maxVertAngle);
    void RotateCameraFromDrag(const Vector2& rot);
    void ResetDrag() { rollingDrag = Vector2(0.0f); }
    void SetAsOriginalView();
    void ReturnToOriginalView(std::function<void()> onComplete, bool withAnimation);
    void CenterViewForMenu(std::function<void()> onComplete);
    void RestoreViewAfterMenu(std::function<void()> onComplete);
    bool IsStartingPosition() const { return isStartingPosition; }
    void SetIsStartingPosition(bool v) { isStartingPosition = v; }
    void SetSlowDownFactor(float f) { slowDownFactor = f; }
    MouseLookiPhone* verticalRotation() const { return verticalRotation_.get(); }
    MouseLookiPhone* horizontalRotation() const { return horizontalRotation_.get(); }

    // ---- fields -------------------------------------------------------------------------------
    float horizRotSpeed = 1.0f;           // yaw gain
    float vertRotSpeed = 0.5f;            // pitch gain
    float kEditorSensitivity = 10.0f;     // desktop mouse gain
    bool allowHorizontalTilting = true;
    bool allowVerticalTilting = true;
    bool isTiltControl = true;            // from the settings
    float slowDownFactor = 0.4f;          // 0.5 with the bow held, lower while drawing, 1 otherwise
    bool isStartingPosition = true;       // the player's own aiming view
    Vector3 rollingAcceleration{0, 0, 0}; // filtered accelerometer reading
    Vector2 rollingDrag{0, 0};            // filtered drag input
    Vector2 lastMousePosition{0, 0};      // desktop

private:
    void Turn(const Vector2& input);
    void OnConfigurationChanged();

    Ref<MouseLookiPhone> horizontalRotation_;
    Ref<MouseLookiPhone> verticalRotation_;
    Subscription configurationChanged_;
};

}  // namespace fw::shooting
