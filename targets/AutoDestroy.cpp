/*
 * Schedules its object's destruction once, at start; later changes to time don't count.
 */
#include "targets/AutoDestroy.h"

#include "platform/Engine.h"

namespace fw::targets {

void AutoDestroy::Start() {
    Invoke(time, [this] { engine().Destroy(&gameObject()); });
}

}  // namespace fw::targets
