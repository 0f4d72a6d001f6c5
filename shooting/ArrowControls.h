#pragma once
// One arrow: on the bow, in flight along its parabola, stuck in what it hit.

#include "platform/Component.h"
#include "platform/Math.h"

namespace fw::shooting {

class Archer;

// Stand-in: flight, impact and the arrow events are still to come.
class ArrowControls : public Component {
public:
    void OnDestroy() override;  // leaves the arrow set

    void Init(Archer* archer, const Color& color);
};

}  // namespace fw::shooting
