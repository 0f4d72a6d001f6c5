#pragma once
// The arrows present in the scene, so that all of them can be removed at the end of a stage.

#include <vector>

#include "platform/Component.h"
#include "platform/Object.h"

namespace fw::shooting {
class ArrowControls;
}

namespace fw::core {

class ArrowManager : public Component {
public:
    // Adds the arrow; no effect when it is already there.
    void RegisterArrow(shooting::ArrowControls* arrow);
    // Removes the arrow; no effect when it is not there.
    void DeregisterArrow(shooting::ArrowControls* arrow);
    // Destroys every registered arrow's object and empties the set.
    void ClearAllArrows();

    size_t arrowCount() const { return arrows_.size(); }
    bool Contains(const shooting::ArrowControls* arrow) const;

private:
    std::vector<Ref<shooting::ArrowControls>> arrows_;    // no duplicates, no order
    std::vector<Ref<shooting::ArrowControls>> snapshot_;  // kept to reuse its storage
};

}  // namespace fw::core
