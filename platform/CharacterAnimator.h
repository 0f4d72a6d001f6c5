#pragma once
// The animation player of an animated character as game code sees it: head look-at weights and
// position set during its inverse-kinematics pass, and named events fired from its clips.

#include <string>
#include <string_view>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Math.h"

namespace fw {

class CharacterAnimator : public Component {
public:
    // ---- hooks --------------------------------------------------------------------------------
    void LateUpdate() override { OnIKPass.Raise(); }  // the look-at pass, once per frame

    // ---- operations ---------------------------------------------------------------------------
    void SetLookAtWeight(float weight, float bodyWeight, float headWeight) {
        lookAtWeight = weight;
        lookAtBodyWeight = bodyWeight;
        lookAtHeadWeight = headWeight;
    }
    void SetLookAtPosition(const Vector3& position) { lookAtPosition = position; }
    // Called by a clip at its event's time.
    void FireEvent(std::string_view name) { OnAnimationEvent.Raise(std::string(name)); }

    // ---- fields -------------------------------------------------------------------------------
    float lookAtWeight = 0.0f;        // 0..1 overall
    float lookAtBodyWeight = 0.0f;
    float lookAtHeadWeight = 0.0f;
    Vector3 lookAtPosition{0, 0, 0};  // world point the head turns to
    Event<> OnIKPass;
    Event<std::string> OnAnimationEvent;
};

}  // namespace fw
