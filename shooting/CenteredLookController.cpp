/*
 * Turns its object a few degrees about the vertical as the device tilts, and eases the view level
 * and back around menus. Awake records the rest rotation of the object and the rest angles of its
 * child camera, and the later methods steer towards these. CustomUpdate yaws the object itself,
 * the centring methods tween both object and camera, and RestoreViewAfterMenu touches the camera
 * alone.
 */
#include "shooting/CenteredLookController.h"

#include <cmath>

#include "core/ConfigurationManager.h"
#include "core/Singletons.h"
#include "menus/GUIManager.h"
#include "platform/Engine.h"
#include "targets/MiscUtilities.h"

namespace fw::shooting {

using targets::MiscUtilities;

void CenteredLookController::Awake() {
    savedLocalRotation = transform().localRotation();
    camera_ = MiscUtilities::FindInChildren(&gameObject(), "Camera");
    if (Transform* cam = CameraTransform()) savedCameraEuler = cam->localEulerAngles();
}

Transform* CenteredLookController::CameraTransform() const {
    GameObject* cam = camera_.get();
    // The search can hand back this very object; that counts as no camera, so yaw and camera pitch
    // don't fight over one transform.
    return cam && cam != &gameObject() ? &cam->transform() : nullptr;
}

float CenteredLookController::ClampAngle(float angle, float min, float max) {
    if (angle < -360.0f) angle += 360.0f;
    if (angle > 360.0f) angle -= 360.0f;
    return math::Clamp(angle, min, max);
}

void CenteredLookController::CustomUpdate() {
    const Input& input = engine().input();
    float x = input.acceleration().x;
    auto* gui = core::Singletons::guiManager();
    if (gui && gui->useEditorControls) {
        x = 0.0f;
        if (input.GetMouseButtonDown(MouseButton::Middle)) {
            middlePressPosition = input.mousePosition();
        } else if (input.GetMouseButton(MouseButton::Middle)) {
            // One pixel of travel already reaches the clamp, so with a sensitivity of 10 a drag
            // gives x = 0.1 or -0.1.
            const float moved = math::Clamp(input.mousePosition().x - middlePressPosition.x, -1.0f, 1.0f);
            x = math::Clamp(moved * kEditorSensitivity * 0.01f, -1.0f, 1.0f);
        }
    }
    // Beyond 1 the base of the power below would be negative, and a fractional exponent would then
    // give NaN.
    x = math::Clamp(x, -1.0f, 1.0f);
    if (core::ConfigurationManager::Instance().isHorizTiltReversed()) x = -x;
    const float savedYaw = math::EulerAngles(savedLocalRotation).y;
    // Eases out towards the limit: with exponent 1.5 and maximum 10, x = 0.5 gives 1 - 0.5^1.5 =
    // 0.65, so about 6.5 degrees from the saved yaw.
    const float target =
        savedYaw + (x < 0.0f ? -1.0f : 1.0f) * maximumAngle * (1.0f - std::pow(1.0f - std::abs(x), sensitivityExponent));
    const float current = transform().localEulerAngles().y;
    // Covers a share of the remaining angle, capped at 0.01 * 5 = 5% a call, so a slow frame can't
    // make the view jump.
    const float yaw = math::LerpAngle(current, target, std::min(0.01f, time().deltaTime) * angleSmoothness);
    transform().SetLocalRotation(math::AngleAxis(yaw, math::kUp));
}

void CenteredLookController::CenterViewForMenu(float duration, std::function<void()> onComplete) {
    Tweens& tweens = engine().tweens();
    TweenOptions camOptions;
    camOptions.duration = duration;
    camOptions.ease = Ease::InOutSine;
    if (Transform* cam = CameraTransform()) {
        tweens.RotateTo(*cam, math::Euler(0.0f, savedCameraEuler.y, savedCameraEuler.z), camOptions, true);
    }
    TweenOptions own = camOptions;
    // The callback rides on the object's own tween, which starts with or without a camera, so it
    // doesn't depend on one being found.
    own.onComplete = std::move(onComplete);
    tweens.RotateTo(transform(), savedLocalRotation, std::move(own), true);
}

void CenteredLookController::CenterViewForMenu(std::function<void()> onComplete) {
    Transform* cam = CameraTransform();
    const float pitch = cam ? MiscUtilities::NormalizeDegAngle(cam->localEulerAngles().x) : 0.0f;
    const float yaw = MiscUtilities::NormalizeDegAngle(transform().localEulerAngles().y);
    // The larger of the two angles sets the time: a pitch of 45 and a yaw of 18 give 0.5 + 0.1 =
    // 0.6.
    CenterViewForMenu(std::max(std::abs(pitch) / 90.0f + 0.1f, std::abs(yaw) / 90.0f + 0.1f), std::move(onComplete));
}

void CenteredLookController::RestoreViewAfterMenu(std::function<void()> onComplete) {
    Transform* cam = CameraTransform();
    // Without a callback the camera snaps back at once; with one it is tweened and the callback
    // waits for the end.
    if (!onComplete) {
        if (cam) cam->SetLocalEulerAngles(savedCameraEuler);
        return;
    }
    if (!cam) {
        onComplete();
        return;
    }
    TweenOptions o;
    o.duration = std::abs(MiscUtilities::NormalizeDegAngle(savedCameraEuler.x)) / 90.0f + 0.3f;
    o.ease = Ease::InOutSine;
    o.onComplete = std::move(onComplete);
    engine().tweens().LocalEulerTo(*cam, savedCameraEuler, std::move(o));
}

}  // namespace fw::shooting
