#pragma once
// Sits on an animated character: relays its animation's named events to callbacks and turns its
// head smoothly toward a target.

#include <functional>
#include <string_view>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/Tween.h"

namespace fw {
class CharacterAnimator;
}

namespace fw::targets {

class ArrowTarget;

class AnimatorWrapper : public Component {
public:
    static constexpr float kHeadTurnSpeed = 20.0f;          // how fast the look point follows
    static constexpr float kWeightChangeDuration = 0.1f;    // seconds
    static constexpr float kBodyWeight = 0.2f;
    static constexpr float kHeadWeight = 1.0f;

    using Callback = std::function<void()>;

    // ---- hooks --------------------------------------------------------------------------------
    void Awake() override;       // finds the character's animator and listens to it
    void OnDestroy() override;

    // ---- operations ---------------------------------------------------------------------------
    void SetCallbacks(Callback onGrabbedArrow, Callback onPulledUpArrow, Callback onArrowLoaded, Callback onShowMenu,
                      Callback onPlaySoundBite);
    // The animation events, by the names the clips call.
    void OnGrabArrowFromQuiver() { Call(onGrabbedArrow); }
    void OnPulledUpArrow() { Call(onPulledUpArrow); }
    void OnArrowLoaded() { Call(onArrowLoaded); }
    void ShowMenu() { Call(onShowMenu); }
    void PlaySoundbite() { Call(onPlaySoundbite); }
    void OnAnimationEvent(std::string_view name);
    ArrowTarget* arrowTarget() const { return _arrowTarget.get(); }
    void SetArrowTarget(ArrowTarget* target);
    // The head look-at pass, once per frame.
    void OnAnimatorIK();
    float weight() const { return weight_; }
    void SetWeight(float w) { weight_ = w; }

    // ---- fields -------------------------------------------------------------------------------
    Ref<ArrowTarget> _arrowTarget;
    TweenId weightTween = 0;
    Ref<CharacterAnimator> animator;
    Vector3 oldTargetPos{0, 0, 0};
    Vector3 currentLookPoint{0, 0, 0};
    Callback onGrabbedArrow, onPulledUpArrow, onArrowLoaded, onShowMenu, onPlaySoundbite;

private:
    static void Call(const Callback& c) {
        if (c) c();
    }

    float weight_ = 0.0f;
    Subscription ik_, events_;
};

}  // namespace fw::targets
