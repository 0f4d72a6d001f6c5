/*
 * Replaces the centre of mass of the rigid body on the same object, once, at start.
 */
#include "targets/SetCenterOfMass.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/physics/Rigidbody.h"

namespace fw::targets {

void SetCenterOfMass::Start() {
    Rigidbody* body = GetComponent<Rigidbody>();
    if (!body) {
        Log::Warning("SetCenterOfMass: \"" + gameObject().name() + "\" has no rigid body");
        return;
    }
    // Logged before the change, while the body still has its old centre.
    Log::Message("center of mass: " + math::ToString(body->centerOfMass()));
    body->SetCenterOfMass(kCenterOfMass);
}

}  // namespace fw::targets
