#pragma once
// On a bow object: the string's end points on the current bow model and the grip-to-nock distance at
// rest. Also picks the right- or left-handed model ("Bow" or "BowLeft") and readies its bend clip.

#include "platform/Animation.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Object.h"

namespace fw::shooting {

class BowEndData : public Component {
public:
    static constexpr float kZeroExtension = 0.14f;  // units between grip and the arrow's rear at rest
    static constexpr const char* kBendClip = "Take 001";

    // ---- hooks --------------------------------------------------------------------------------
    void Start() override { zeroExtension = kZeroExtension; }

    // ---- operations ---------------------------------------------------------------------------
    // Finds "LeftStringAttach" and "RightStringAttach" below the model.
    void InitializeWithBow(GameObject* bowGO);
    // Switches on "Bow" (right-handed) or "BowLeft" and off the other, sets its animation and bend
    // state to loop with the state disabled (it is only sampled), and takes its string ends.
    // Returns the bend state, or null when the model or its clip is missing.
    Animation::State* SelectModel(bool isRightHanded);
    Vector3 LeftEnd() const;   // world positions of the string ends (the bow's own when unknown)
    Vector3 RightEnd() const;
    Animation* animation() const { return animation_.get(); }

    // ---- fields -------------------------------------------------------------------------------
    float zeroExtension = kZeroExtension;
    Ref<GameObject> stringLeftAttach;
    Ref<GameObject> stringRightAttach;
    Ref<GameObject> activeModel;

private:
    Ref<Animation> animation_;
};

}  // namespace fw::shooting
