#pragma once
// Pins its object to where it was made within its parent: every frame it is put back there, whatever
// moved it (an animation, a push).

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Transform.h"

namespace fw::targets {

class RestoreLocalPosition : public Component {
public:
    void Awake() override { localPosition = transform().localPosition(); }
    void Update() override { transform().SetLocalPosition(localPosition); }

    Vector3 localPosition{0.0f, 0.0f, 0.0f};
};

}  // namespace fw::targets
