#pragma once
// The arrows present in the scenes, so that a stage's end can clear them all at once.

#include <vector>

#include "platform/Component.h"
#include "platform/Object.h"

namespace fw::shooting {
class ArrowControls;
}

namespace fw::core {

class ArrowManager : public Component {
public:
    // ---- operations ---------------------------------------------------------------------------
    void RegisterArrow(shooting::ArrowControls* arrow);    // no effect when present
    void DeregisterArrow(shooting::ArrowControls* arrow);  // no effect when absent
    // Destroys every registered arrow's object and empties the set.
    void ClearAllArrows();
    int count() const { return int(arrows_.size()); }

private:
    std::vector<Ref<shooting::ArrowControls>> arrows_;  // no duplicates, no order
};

}  // namespace fw::core
