#pragma once
// Follows its parent's motion without taking on the parent's scale: at start it leaves an empty
// "GhostChild" in its place under the parent, steps out to the top of the scene, and after every
// frame's updates takes the ghost's position and rotation. It goes when the ghost goes, as a child
// would go with its parent.

#include "platform/Component.h"
#include "platform/Object.h"

namespace fw::targets {

class PseudoChild : public Component {
public:
    void Start() override;       // the ghost, and out from under the parent
    void LateUpdate() override;  // to the ghost's pose

    Ref<GameObject> originalParent;
    Ref<GameObject> ghost;  // "GhostChild" under originalParent
};

}  // namespace fw::targets
