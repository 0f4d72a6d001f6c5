#pragma once
// The weather vane: its rooster arrow swings towards the wind's heading (0° for a wind below zero,
// 180° otherwise) like a damped spring, with a creak each time it swings through the middle, and its
// cups spin with the wind's strength. With no wind the arrow swings out its last motion and rests.

#include "platform/Component.h"
#include "platform/Object.h"

namespace fw::core {
class SoundSource;
}

namespace fw::targets {

class WeatherVane : public Component {
public:
    static constexpr float kMaxStep = 0.02f;     // seconds: the swing's integration step, at most
    static constexpr float kMiddle = 90.0f;      // degrees: the turn sound plays on passing it

    void Awake() override;   // finds the arrow, its sound and the cups
    void Update() override;  // one step of the swing and the cups

    // One step of the swing in a wind of signed strength w over step seconds; true when the arrow
    // passes through the middle in it.
    bool Swing(float w, float step);

    float kForceFactor = 0.5f;    // pull of the wind on the arrow
    float kFrictionFactor = 1.5f; // damping of the swing
    float kCupSpeed = 1.0f;       // cups' turn per unit of wind strength
    Ref<core::SoundSource> turnSound;      // on the arrow
    Ref<GameObject> roosterArrowTransform; // "RoosterArrow"
    Ref<GameObject> cupsTransform;         // "Cups"
    float angle = 0.0f;       // degrees about the vertical
    float angleSpeed = 0.0f;  // degrees per second
};

}  // namespace fw::targets
