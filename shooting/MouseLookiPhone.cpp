/*
 * Holds one rotation stage as a base pose plus accumulated angles: CustomUpdate adds the stored
 * input, clamps, and ApplyPose rebuilds the local rotation from the base. SetAsOriginalView makes
 * the current pose the new base, and ReturnToOriginalView goes back to it. The zoom lift is kept
 * apart from both, so it can change without shifting the base or using up the pitch limits. The
 * menu methods work as a pair around isCentered: centring saves the pose, restoring puts it back.
 */
#include "shooting/MouseLookiPhone.h"

#include <cmath>

#include "platform/Engine.h"
#include "platform/Transform.h"
#include "targets/MiscUtilities.h"

namespace fw::shooting {
namespace {

using targets::MiscUtilities;

// Whole turns taken off towards zero, then one more if still beyond ±180.
float FoldPitch(float a) {
    a = std::fmod(a, 360.0f);
    // 350 becomes -10 and -190 becomes 170.
    if (a > 180.0f) a -= 360.0f;
    if (a < -180.0f) a += 360.0f;
    return a;
}

}  // namespace

void MouseLookiPhone::SetInput(const Vector2& input) {
    inputX = 0.1f * input.x;
    inputY = 0.1f * input.y;
}

// Takes off one turn at most before clamping, so 370 becomes 10.
float MouseLookiPhone::ClampAngle(float angle, float min, float max) {
    if (angle < -360.0f) angle += 360.0f;
    if (angle > 360.0f) angle -= 360.0f;
    return math::Clamp(angle, min, max);
}

void MouseLookiPhone::CustomUpdate() {
    switch (axes) {
        case RotationAxes::MouseX:
            rotationX = ClampAngle(rotationX + inputX * sensitivityX, minimumX, maximumX);
            break;
        case RotationAxes::MouseY:
            // Folded before clamping, so that a pitch stored as 350 is tested as -10 rather than
            // pushed to the upper limit.
            rotationY = ClampAngle(FoldPitch(rotationY + inputY * sensitivityY), minimumY, maximumY);
            break;
        case RotationAxes::MouseXAndY:
            rotationX = ClampAngle(rotationX + inputX * sensitivityX, minimumX, maximumX);
            rotationY = ClampAngle(rotationY + inputY * sensitivityY, minimumY, maximumY);
            break;
    }
    ApplyPose();
}

void MouseLookiPhone::SetZoomLift(float degrees) {
    zoomLift = degrees;
    ApplyPose();
}

void MouseLookiPhone::ApplyPose() {
    // The lift is added after the clamp in CustomUpdate, so the shown pitch can pass maximumY by
    // that amount.
    const float pitch = rotationY + Lift();
    Quaternion q = originalLocalRotation;
    // Yaw is multiplied in before pitch, so pitch tips about the already turned sideways axis and
    // adds no roll.
    if (axes != RotationAxes::MouseY) q = q * math::AngleAxis(rotationX, math::kUp);
    if (axes != RotationAxes::MouseX) q = q * math::AngleAxis(pitch, math::kLeft);
    transform().SetLocalRotation(q);
}

void MouseLookiPhone::SetAsOriginalView() {
    isCentered = false;
    rotationX = 0.0f;
    // The base pose leaves the zoom's lift out: the lift stays on top of it.
    if (yLimitIsAbsolute) {
        const Vector3 e = transform().localEulerAngles();
        // Euler angles read back in [0, 360): a pitch of 340 is 20 degrees up.
        rotationY = -MiscUtilities::NormalizeDegAngle(e.x) - Lift();
        originalLocalRotation = math::Euler(0.0f, e.y, e.z);
    } else {
        rotationY = 0.0f;
        // Here the base absorbs the present pitch and the angle restarts at zero, so the limits
        // count from this pose. Turning by the negative lift keeps ApplyPose from adding it twice.
        originalLocalRotation = transform().localRotation() * math::AngleAxis(-Lift(), math::kLeft);
    }
}

void MouseLookiPhone::ReturnToOriginalView(std::function<void()> onComplete, bool withAnimation) {
    isCentered = false;
    // The base pose with the present lift on top, leaving out rotationX and rotationY.
    const Quaternion home = originalLocalRotation * math::AngleAxis(Lift(), math::kLeft);
    // A tween on a switched-off object would never run, nor call back: turn at once instead.
    if (withAnimation && gameObject().activeInHierarchy()) {
        Tweens& tweens = engine().tweens();
        tweens.StopAll(gameObject());
        const Vector3 e = math::EulerAngles(originalLocalRotation);
        const float x = MiscUtilities::NormalizeDegAngle(e.x), y = MiscUtilities::NormalizeDegAngle(e.y);
        TweenOptions o;
        // The time follows the larger angle of the base pose: 45 degrees gives 0.5 + 0.3 = 0.8.
        o.duration = std::max(std::abs(x), std::abs(y)) / 90.0f + 0.3f;
        o.ease = Ease::InOutSine;
        // The component may be gone when the tween ends, so it is looked up again through the
        // reference; the caller's callback runs either way.
        Ref<MouseLookiPhone> self(this);
        o.onComplete = [self, onComplete = std::move(onComplete)] {
            if (auto* s = self.get()) {
                // Zeroes the accumulated yaw and rebuilds the base from the pose reached;
                // otherwise the next CustomUpdate would jump back to the old angles.
                s->SetAsOriginalView();
                s->isCentered = false;
            }
            if (onComplete) onComplete();
        };
        tweens.RotateTo(transform(), home, std::move(o), true);
    } else {
        transform().SetLocalRotation(home);
        SetAsOriginalView();
        if (onComplete) onComplete();
    }
}

void MouseLookiPhone::CenterViewForMenu(float duration, std::function<void()> onComplete) {
    if (isCentered) {
        if (onComplete) onComplete();
        return;
    }
    // Saved after the isCentered test, so a second call can't replace the player's pose with the
    // levelled one.
    localEulerBeforeCentering = transform().localEulerAngles();
    isCentered = true;
    const Vector3 base = math::EulerAngles(originalLocalRotation);
    if (!gameObject().activeInHierarchy()) {
        transform().SetLocalEulerAngles(Vector3(0.0f, base.y, base.z));
        if (onComplete) onComplete();
        return;
    }
    Tweens& tweens = engine().tweens();
    tweens.StopAll(gameObject());
    TweenOptions o;
    o.duration = duration;
    o.ease = Ease::InOutSine;
    o.onComplete = std::move(onComplete);
    // Pitch goes to zero, lift included, while the base pose's yaw and roll are kept. rotationX
    // and rotationY stay untouched for the return.
    tweens.LocalEulerTo(transform(), Vector3(0.0f, base.y, base.z), std::move(o));
}

void MouseLookiPhone::CenterViewForMenu(std::function<void()> onComplete) {
    const float pitch = MiscUtilities::NormalizeDegAngle(transform().localEulerAngles().x);
    CenterViewForMenu(std::abs(pitch) / 90.0f + 0.1f, std::move(onComplete));
}

void MouseLookiPhone::RestoreViewAfterMenu(std::function<void()> onComplete) {
    if (!isCentered) {
        if (onComplete) onComplete();
        return;
    }
    isCentered = false;
    // Without a callback, or on an inactive object, the saved pose is set at once instead of being
    // tweened.
    if (!onComplete || !gameObject().activeInHierarchy()) {
        transform().SetLocalEulerAngles(localEulerBeforeCentering);
        if (onComplete) onComplete();
        return;
    }
    Tweens& tweens = engine().tweens();
    tweens.StopAll(gameObject());
    TweenOptions o;
    o.duration = std::abs(MiscUtilities::NormalizeDegAngle(localEulerBeforeCentering.x)) / 90.0f + 0.3f;
    o.ease = Ease::InOutSine;
    o.onComplete = std::move(onComplete);
    tweens.LocalEulerTo(transform(), localEulerBeforeCentering, std::move(o));
}

}  // namespace fw::shooting
