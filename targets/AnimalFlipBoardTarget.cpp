/*
 * Kills the board by turning it a quarter about one axis and calling Die when the turn ends. Awake
 * records the upright rotation and picks the size, which selects both thump clip and flip time.
 * StartDying plays the thump and starts the tween, whose handle stays in flapTween while it runs.
 * Reset goes back to the recorded rotation, so Awake must have run first.
 */
#include "targets/AnimalFlipBoardTarget.h"

#include <string>

#include "core/SoundSource.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/audio/AudioSource.h"

namespace fw::targets {

void AnimalFlipBoardTarget::Awake() {
    if (GameObject* parent = gameObject().parent()) systemRoot = parent;
    Animal::Awake();
    origLocalQ = transform().localRotation();
    const std::string& name = gameObject().name();
    // These boards become Small whatever the scene set; others keep their size. It has to be
    // settled before the clip is loaded below.
    if (name.starts_with("Target_FltDck") || name.starts_with("Target_Fox") || name.starts_with("Target_Hase")) {
        size = Size::Small;
    }
    GameObject* thump = engine().CreateGameObject("Thumpsound", &transform());
    thump->transform().SetLocalPosition(math::kZero);
    thump->transform().SetLocalRotation(math::kIdentity);
    auto* audio = thump->AddComponent<AudioSource>();
    audio->SetClip(engine().resources().LoadClip(std::string("Sounds/thump ") + clipNames[size_t(size)]));
    flapAndThumpSound = thump->AddComponent<core::SoundSource>();
    movementSound = GetComponent<core::SoundSource>();
}

void AnimalFlipBoardTarget::LateUpdate() {
    if (core::SoundSource* sound = movementSound.get()) {
        // Compares squares, so 0.5 means a speed of about 0.71.
        const bool moving =
            !isPaused && IsMoving() && math::SqrMagnitude(GetSmoothedVelocity()) > kMovingSpeedSqr;
        if (sound->IsPlaying() && !moving) {
            sound->Stop();
        } else if (!sound->IsPlaying() && moving) {
            sound->Play();
        }
    }
    Animal::LateUpdate();
}

void AnimalFlipBoardTarget::Reset() {
    Animal::Reset();
    transform().SetLocalRotation(origLocalQ);
}

// Only the sign of dir.y picks the direction, and zero counts as up: axis y with a level hit gives
// +90 degrees.
Quaternion AnimalFlipBoardTarget::FlipRotation(Axis axis, const Vector3& dir) {
    const bool up = dir.y >= 0.0f;
    switch (axis) {
        case Axis::x: return math::AngleAxis(up ? -90.0f : 90.0f, math::kRight);
        case Axis::y: return math::AngleAxis(up ? 90.0f : -90.0f, math::kUp);
        case Axis::z: return math::AngleAxis(up ? -90.0f : 90.0f, math::kForward);
    }
    return math::kIdentity;
}

void AnimalFlipBoardTarget::StartDying(const Vector3& hitLocation, const Vector3& hitDirection) {
    Animal::StartDying(hitLocation, hitDirection);
    if (core::SoundSource* thump = flapAndThumpSound.get()) thump->Play();
    const GameObject* root = systemRoot.get();
    const Vector3 dir =
        math::Normalized(root ? root->transform().InverseTransformDirection(hitDirection) : hitDirection);
    TweenOptions options;
    options.duration = flipDuration();
    options.ease = Ease::Linear;
    Ref<AnimalFlipBoardTarget> self = this;
    options.onComplete = [self] {
        if (AnimalFlipBoardTarget* board = self.get()) {
            // Cleared before Die, so that nothing run from there tries to stop a finished tween.
            board->flapTween = 0;
            board->Die();
        }
    };
    if (flapTween != 0) engine().tweens().Stop(flapTween);
    // The goal is built from the upright rotation, not the present one, so a second start in
    // mid-flip does not add another quarter turn.
    flapTween = engine().tweens().RotateTo(transform(), FlipRotation(flipAxis, dir) * origLocalQ, options, true);
}

void AnimalFlipBoardTarget::OnDestroy() {
    if (flapTween != 0) engine().tweens().Stop(flapTween);
    flapTween = 0;
}

}  // namespace fw::targets
