#pragma once
// One stage of the view's turning: accumulates input into a clamped yaw or pitch measured from a base
// pose, and animates back to that pose or to a level view for a menu. Runs only when asked
// (CustomUpdate), never by itself.

#include <cstdint>
#include <functional>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Transform.h"

namespace fw::shooting {

class MouseLookiPhone : public Component {
public:
    enum class RotationAxes : int32_t { MouseXAndY = 0, MouseX = 1, MouseY = 2 };

    // ---- hooks --------------------------------------------------------------------------------
    void Awake() override { originalLocalRotation = transform().localRotation(); }

    // ---- operations ---------------------------------------------------------------------------
    void SetInput(const Vector2& input);  // stored times 0.1
    void CustomUpdate();                  // applies the stored input
    // The zoom's lift of the view, in degrees up, on top of the pitch and outside its limits, so that
    // taking it away brings the view back exactly where the player left it. Applied at once.
    void SetZoomLift(float degrees);
    void SetAsOriginalView();             // the current pose becomes the base
    void ReturnToOriginalView(std::function<void()> onComplete, bool withAnimation);
    void CenterViewForMenu(float duration, std::function<void()> onComplete);
    void CenterViewForMenu(std::function<void()> onComplete);
    void RestoreViewAfterMenu(std::function<void()> onComplete);
    // ±360 folded once, then clamped to [min, max].
    static float ClampAngle(float angle, float min, float max);

    // ---- fields -------------------------------------------------------------------------------
    RotationAxes axes = RotationAxes::MouseXAndY;
    float sensitivityX = 15.0f;           // degrees per unit of stored input
    float sensitivityY = 15.0f;
    float minimumX = -360.0f, maximumX = 360.0f;  // yaw limits, degrees
    float minimumY = -60.0f, maximumY = 60.0f;    // pitch limits, degrees
    bool yLimitIsAbsolute = false;        // pitch measured from the horizon instead of the base pose
    float rotationX = 0.0f;               // accumulated yaw, degrees
    float rotationY = 0.0f;               // accumulated pitch, degrees (positive looks up)
    float inputX = 0.0f, inputY = 0.0f;   // the last input times 0.1
    float zoomLift = 0.0f;                // degrees up the zoom adds to a pitch stage's pose
    Quaternion originalLocalRotation{1, 0, 0, 0};  // the base pose
    Vector3 localEulerBeforeCentering{0, 0, 0};
    bool isCentered = false;

private:
    void ApplyPose();                     // the local rotation from the base pose and the angles
    float Lift() const { return axes == RotationAxes::MouseX ? 0.0f : zoomLift; }
};

}  // namespace fw::shooting
