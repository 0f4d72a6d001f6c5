#pragma once
// The development aids of --dev-aids: the frame rate in the top-left corner, and a panel of buttons,
// one per part of the range in view (its ground, water, trees, sky, the targets of each stage ...),
// that switch the part off and on to see what it costs and what it hides. The panel is made afresh
// for every range that loads.

#include <string>

#include "platform/Component.h"
#include "platform/Object.h"

namespace fw {
class Engine;
}

namespace fw::game {

// Registers the toggle button's template and makes the aids' object in the persistent scene.
void AddDevAids(Engine& engine);

class DevAidsPanel final : public Component {
public:
    void Update() override;  // a new range in view: a new panel for it

private:
    std::string shownScene_;
    Ref<GameObject> toggler_;
};

}  // namespace fw::game
