/*
 * Gathers view input from device tilt, desktop mouse and keys, or drags, and reduces it to one
 * turn vector. Turn passes that vector to a yaw stage on this object and a pitch stage on a child,
 * which hold the angles and limits. Awake must run first, since it finds both stages; either may
 * be absent, and the methods then skip it. Update handles tilt and desktop input, while
 * RotateCameraFromDrag is called from outside and bypasses the checks in Update.
 */
#include "shooting/LookFromAcceleratorControl.h"

#include <memory>

#include "core/ConfigurationManager.h"
#include "core/Singletons.h"
#include "menus/GUIManager.h"
#include "platform/Engine.h"
#include "shooting/MouseLookiPhone.h"
#include "targets/MiscUtilities.h"

namespace fw::shooting {

void LookFromAcceleratorControl::Awake() {
    horizontalRotation_ = GetComponent<MouseLookiPhone>();
    GameObject* pitch = targets::MiscUtilities::FindInChildren(&gameObject(), "Camera");
    if (!pitch) pitch = targets::MiscUtilities::FindInChildren(&gameObject(), "ShoulderCameraPivotVertical");
    // The pitch stage has to sit on another object: on this one it would be the same component as
    // the yaw stage and overwrite its axis.
    if (pitch && pitch != &gameObject()) verticalRotation_ = pitch->GetComponent<MouseLookiPhone>();
    if (auto* h = horizontalRotation_.get()) {
        h->axes = MouseLookiPhone::RotationAxes::MouseX;
        // Turn steps the stages by hand through CustomUpdate, so they are kept disabled.
        h->SetEnabled(false);
    }
    if (auto* v = verticalRotation_.get()) {
        v->axes = MouseLookiPhone::RotationAxes::MouseY;
        v->SetEnabled(false);
    }
    SetAsOriginalView();
    auto& config = core::ConfigurationManager::Instance();
    // The callback captures this, so the subscription must not outlive the object; OnDestroy
    // resets it.
    configurationChanged_ = config.OnConfigurationChanged.Subscribe([this] { OnConfigurationChanged(); });
    isTiltControl = config.isTiltControl();
}

void LookFromAcceleratorControl::OnDestroy() { configurationChanged_.Reset(); }

void LookFromAcceleratorControl::OnConfigurationChanged() {
    isTiltControl = core::ConfigurationManager::Instance().isTiltControl();
}

void LookFromAcceleratorControl::Update() {
    auto* gui = core::Singletons::guiManager();
    const bool desktop = gui && gui->useEditorControls;
    // The mouse and keys turn the view under either control; the tilt of a phone only under tilt control.
    if (!isTiltControl && !desktop) return;
    const Input& input = engine().input();
    if (!isStartingPosition || (gui && gui->areControlsFrozen())) {
        // The mouse position is followed even while turning is blocked, so the first drag
        // afterwards doesn't include the movement made meanwhile.
        lastMousePosition = input.mousePosition();
        return;
    }
    const float dt = std::min(kMaxStep, time().deltaTime);
    Vector2 turn(0.0f);
    if (desktop) {
        if (input.GetMouseButton(MouseButton::Middle)) {
            // The step is capped at 0.004: a 10 pixel move at sensitivity 10 gives at most 10 * 10
            // * 0.004 = 0.4.
            turn = (input.mousePosition() - lastMousePosition) * kEditorSensitivity * std::min(0.004f, dt);
        } else if (input.GetKey(Key::LeftShift)) {
            turn = 0.5f * Vector2(input.GetAxis("Horizontal"), input.GetAxis("Vertical"));
        }
    } else {
        const auto& config = core::ConfigurationManager::Instance();
        // Low-pass filter applied once a frame: a reading that jumps from 0 to 1 comes through as
        // 0.6, then 0.84, which takes out hand jitter.
        rollingAcceleration += kFilteringFactor * (input.acceleration() - rollingAcceleration);
        const Vector3 r = rollingAcceleration;
        const float zy = config.zeroAngleY(), zz = config.zeroAngleZ();
        const float hSign = config.isHorizTiltReversed() ? -1.0f : 1.0f;
        const float vSign = config.isVertTiltReversed() ? -1.0f : 1.0f;
        turn.x = hSign * (zz > 0.0f ? -r.x : r.x) * horizRotSpeed;
        // Measures pitch on the axis whose rest reading is nearer zero, because gravity's share on
        // that axis changes fastest with tilt. Held flat, with zz near -1 and zy near 0, it uses
        // y; held upright it uses z.
        turn.y = std::abs(zz) < std::abs(zy) ? vSign * (r.z - zz) * vertRotSpeed : vSign * (zy - r.y) * vertRotSpeed;
        // dt * 60 is 1 at 60 frames a second and at most 1.2 with the capped step. At normal
        // sensitivity and a slowDownFactor of 0.4 the whole gain is then 2.5 * 1 * 0.4 = 1.
        turn *= (config.isLowSensitivity() ? 1.5f : 2.5f) * dt * 60.0f * slowDownFactor;
    }
    lastMousePosition = input.mousePosition();
    Turn(turn);
}

void LookFromAcceleratorControl::Turn(const Vector2& input) {
    if (auto* h = horizontalRotation_.get(); h && allowHorizontalTilting) {
        // SetInput must come before CustomUpdate, which adds the stored input to the stage's
        // angle.
        h->SetInput(input);
        h->CustomUpdate();
    }
    if (auto* v = verticalRotation_.get(); v && allowVerticalTilting) {
        v->SetInput(input);
        v->CustomUpdate();
    }
}

void LookFromAcceleratorControl::RotateCameraFromDrag(const Vector2& rot) {
    // Averages with the previous value, so a steady drag of 8 turns by 4, 6, then 7. The remainder
    // carries over to the next drag unless ResetDrag clears it.
    rollingDrag = 0.5f * (rollingDrag + rot);
    Turn(rollingDrag);
}

void LookFromAcceleratorControl::SetTiltControl(bool allowH, bool allowV, float minH, float maxH, float minV,
                                                float maxV) {
    allowHorizontalTilting = allowH;
    allowVerticalTilting = allowV;
    if (auto* h = horizontalRotation_.get()) {
        h->minimumX = minH;
        h->maximumX = maxH;
    }
    if (auto* v = verticalRotation_.get()) {
        // With vertical turning off the limits open to ±90, so the narrower range passed in isn't
        // imposed on the current pitch.
        v->minimumY = allowV ? minV : -90.0f;
        v->maximumY = allowV ? maxV : 90.0f;
    }
}

void LookFromAcceleratorControl::SetAsOriginalView() {
    isStartingPosition = true;
    if (auto* h = horizontalRotation_.get()) h->SetAsOriginalView();
    if (auto* v = verticalRotation_.get()) v->SetAsOriginalView();
}

void LookFromAcceleratorControl::ReturnToOriginalView(std::function<void()> onComplete, bool withAnimation) {
    isStartingPosition = true;
    // onComplete runs once, when both stages are back; a missing stage counts as back.
    auto pending = std::make_shared<int>(2);
    auto done = [pending, onComplete = std::move(onComplete)] {
        // Both stages get a copy of this function, so the count is shared between the copies. It
        // starts at 2, so a stage that finishes at once can't complete the pair early.
        if (--*pending == 0 && onComplete) onComplete();
    };
    if (auto* h = horizontalRotation_.get()) {
        h->ReturnToOriginalView(done, withAnimation);
    } else {
        done();
    }
    if (auto* v = verticalRotation_.get()) {
        v->ReturnToOriginalView(done, withAnimation);
    } else {
        done();
    }
}

void LookFromAcceleratorControl::CenterViewForMenu(std::function<void()> onComplete) {
    // Menus level the pitch stage alone; the yaw stage keeps its heading.
    if (auto* v = verticalRotation_.get()) {
        v->CenterViewForMenu(std::move(onComplete));
    } else if (onComplete) {
        onComplete();
    }
}

void LookFromAcceleratorControl::RestoreViewAfterMenu(std::function<void()> onComplete) {
    if (auto* v = verticalRotation_.get()) {
        v->RestoreViewAfterMenu(std::move(onComplete));
    } else if (onComplete) {
        onComplete();
    }
}

}  // namespace fw::shooting
