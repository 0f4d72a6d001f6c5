/*
 * Counts down by frame time, then deactivates its object; enabling refills the countdown.
 */
#include "targets/AutoDisable.h"

#include "platform/Time.h"

#include "platform/GameObject.h"

namespace fw::targets {

void AutoDisable::OnEnable() { restTime = time; }

void AutoDisable::Update() {
    // Qualified because the field time hides the inherited function.
    restTime -= Component::time().deltaTime;
    if (restTime <= 0.0f) gameObject().SetActive(false);
}

}  // namespace fw::targets
