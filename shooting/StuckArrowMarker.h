#pragma once
// The nock of an arrow that has come to rest in something, drawn as a dot of its archer's colour in a
// dark ring, a few pixels across however far away. Seen from the shooting place a stuck arrow points
// away from the eye and is otherwise a pixel or less; with the dot a player sees where each arrow went
// in, on light wood and dark alike. Off while the arrow lies on the bow or flies, and whenever the
// arrow is hidden.
//
// On a child of the arrow whose children "Ring" and "Dot" each have a dotted LineRenderer of one point.

#include "platform/Component.h"
#include "platform/Object.h"

namespace fw {
class LineRenderer;
}

namespace fw::shooting {

class ArrowControls;

class StuckArrowMarker : public Component {
public:
    static constexpr float kLighten = 0.1f;  // towards white, so the dot stands out on the dye's own board

    // ---- hooks --------------------------------------------------------------------------------
    void Awake() override;       // finds the arrow above and the dot, and hides the dot
    void Start() override;       // takes the archer's colour (the arrow is dyed by then)
    void LateUpdate() override;  // shows the dot exactly while the arrow is stuck and shown

private:
    void Show(bool show);

    Ref<ArrowControls> arrow_;
    Ref<LineRenderer> ring_, dot_;
    bool shown_ = false;
};

}  // namespace fw::shooting
