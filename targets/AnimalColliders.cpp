// Animal's collider switch lives apart from the rest of the class: the physics and render headers
// each define their own fw::Bounds, so one file cannot include both.
#include "platform/GameObject.h"
#include "platform/physics/Collider.h"
#include "targets/Animal.h"

namespace fw::targets {

void Animal::SetCollidersEnabled(bool enabled) {
    if (GameObject* root = systemRoot.get()) {
        root->ForEachComponentInChildren<Collider>([enabled](Collider* c) { c->SetEnabled(enabled); }, true);
    }
}

}  // namespace fw::targets
