#pragma once
// Keeps a body upright like a weighted float: at start its centre of mass goes far below it.

#include "platform/Component.h"
#include "platform/Math.h"

namespace fw::targets {

class SetCenterOfMass : public Component {
public:
    static constexpr Vector3 kCenterOfMass{0.0f, -10.0f, 0.0f};  // in the body's own axes

    void Start() override;  // logs the old centre, sets the new
};

}  // namespace fw::targets
