#pragma once
// Holds two bodies (or a body and the world) in the relative pose they had when it was made.

#include "platform/physics/Joint.h"

namespace fw {

class FixedJoint final : public Joint {
private:
    void ApplySettings(detail::JointCore& core) const override;
};

}  // namespace fw
