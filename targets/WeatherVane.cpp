/*
 * Simulates a weather vane from the game manager's wind strength. Each frame Swing advances the
 * arrow's angle and speed and reports a pass through the middle, which plays the sound; the new
 * angle is then put on the arrow, and the cups turn.
 */
#include "targets/WeatherVane.h"

#include "platform/Time.h"

#include <algorithm>
#include <cmath>

#include "core/GameManager.h"
#include "core/Singletons.h"
#include "core/SoundSource.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "targets/MiscUtilities.h"

namespace fw::targets {

void WeatherVane::Awake() {
    roosterArrowTransform = MiscUtilities::FindInChildren(&gameObject(), "RoosterArrow");
    cupsTransform = MiscUtilities::FindInChildren(&gameObject(), "Cups");
    if (GameObject* arrow = roosterArrowTransform.get()) turnSound = arrow->GetComponent<core::SoundSource>();
}

bool WeatherVane::Swing(float w, float step) {
    // Zero wind also picks 180, but the pull is scaled by the strength, so only friction acts
    // then.
    const float target = w < 0.0f ? 0.0f : 180.0f;
    // The speed is updated first and then moves the angle: from rest at 0° with wind 2 and a 0.02
    // s step it becomes 3.6, and the angle 0.072°.
    angleSpeed += (std::abs(w) * kForceFactor * (target - angle) - angleSpeed * kFrictionFactor) * step;
    const float next = angle + step * angleSpeed;
    // Once per pass: this step starts on one side of the middle and ends on the other (or on it).
    const bool passes = (angle < kMiddle) != (next < kMiddle);
    angle = next;
    return passes;
}

void WeatherVane::Update() {
    const core::GameManager* gm = core::Singletons::gameManager();
    const float w = gm ? gm->windStrength : 0.0f;
    // After a long frame the vane falls behind real time instead of taking one large, unstable
    // step.
    const float step = std::min(kMaxStep, time().deltaTime);
    if (Swing(w, step)) {
        if (core::SoundSource* sound = turnSound.get()) sound->Play();
    }
    if (GameObject* arrow = roosterArrowTransform.get()) {
        arrow->transform().SetLocalRotation(math::AngleAxis(angle, math::kUp));
    }
    if (GameObject* cups = cupsTransform.get()) {
        cups->transform().Rotate(math::kUp, -std::abs(w) * step * kCupSpeed, Space::Self);
    }
}

}  // namespace fw::targets
