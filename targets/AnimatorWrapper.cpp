/*
 * Passes a character's animation events to callbacks and steers its gaze. Awake subscribes to the
 * animator; from then on its events run the callbacks, and its IK pass moves the look point.
 * SetArrowTarget only stores the target and fades the weight, which OnAnimatorIK reads on every
 * pass.
 */
#include "targets/AnimatorWrapper.h"

#include "platform/CharacterAnimator.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "targets/ArrowTarget.h"

namespace fw::targets {

void AnimatorWrapper::Awake() {
    CharacterAnimator* a = GetComponentInChildren<CharacterAnimator>(true);
    animator = a;
    if (!a) return;
    ik_ = a->OnIKPass.Subscribe([this] { OnAnimatorIK(); });
    events_ = a->OnAnimationEvent.Subscribe([this](const std::string& name) { OnAnimationEvent(name); });
}

// Both handlers hold a bare this, so the subscriptions must end with the component.
void AnimatorWrapper::OnDestroy() {
    ik_.Reset();
    events_.Reset();
    if (weightTween != 0) engine().tweens().Stop(weightTween);
}

void AnimatorWrapper::SetCallbacks(Callback grabbed, Callback pulledUp, Callback loaded, Callback showMenu,
                                   Callback soundBite) {
    onGrabbedArrow = std::move(grabbed);
    onPulledUpArrow = std::move(pulledUp);
    onArrowLoaded = std::move(loaded);
    onShowMenu = std::move(showMenu);
    onPlaySoundbite = std::move(soundBite);
}

// Names must match exactly; an unknown one is ignored.
void AnimatorWrapper::OnAnimationEvent(std::string_view name) {
    if (name == "OnGrabArrowFromQuiver") OnGrabArrowFromQuiver();
    else if (name == "OnPulledUpArrow") OnPulledUpArrow();
    else if (name == "OnArrowLoaded") OnArrowLoaded();
    else if (name == "ShowMenu") ShowMenu();
    else if (name == "PlaySoundbite") PlaySoundbite();
}

void AnimatorWrapper::SetArrowTarget(ArrowTarget* target) {
    // Coming from no target, the gaze starts one unit straight ahead; between two targets it
    // carries on from where it is.
    if (!_arrowTarget) currentLookPoint = transform().position() + transform().forward();
    _arrowTarget = target;
    Tweens& tweens = engine().tweens();
    if (weightTween != 0) tweens.Stop(weightTween);
    TweenOptions options;
    options.duration = kWeightChangeDuration;
    Ref<AnimatorWrapper> self = this;
    options.onComplete = [self] {
        if (self) self->weightTween = 0;
    };
    // The fade sets out from the present weight: a new target at 0.4 goes from 0.4 to 1, without a
    // jump.
    weightTween = tweens.Float(
        gameObject(), this, "weight", [self] { return self ? self->weight_ : 0.0f; },
        [self](float w) {
            if (self) self->weight_ = w;
        },
        target ? 1.0f : 0.0f, options);
}

void AnimatorWrapper::OnAnimatorIK() {
    CharacterAnimator* a = animator.get();
    if (!a) return;
    if (weight_ == 0.0f) {
        a->SetLookAtWeight(0.0f, 0.0f, 0.0f);
        return;
    }
    a->SetLookAtWeight(weight_, kBodyWeight, kHeadWeight);
    // Once the target is gone its last point stays in use, so the head has somewhere to look while
    // the weight fades.
    if (ArrowTarget* target = _arrowTarget.get()) oldTargetPos = target->GetTargetPoint();
    // The share of the way covered grows with the frame time: 0.4 at 0.02 s, and the whole way
    // from 0.05 s on, where the clamp prevents overshooting.
    currentLookPoint =
        math::Lerp(currentLookPoint, oldTargetPos, math::Clamp01(kHeadTurnSpeed * time().deltaTime));
    a->SetLookAtPosition(currentLookPoint);
}

}  // namespace fw::targets
