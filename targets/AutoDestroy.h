#pragma once
// Removes its object a while after it starts: a one-off effect made for a single moment.

#include "platform/Component.h"

namespace fw::targets {

class AutoDestroy : public Component {
public:
    void Start() override;  // the countdown

    float time = 0.5f;  // seconds from start to destruction
};

}  // namespace fw::targets
