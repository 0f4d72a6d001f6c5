#pragma once
// Shows the smoothed frame time and the draw calls in the top-left corner.

#include "platform/Component.h"
#include "platform/Object.h"

namespace fw {
class ScreenText;
}

namespace fw::game {

class FrameTimeText final : public Component {
public:
    void Start() override;   // finds its screen text
    void Update() override;  // rewrites it (no allocation once the text has its length)

    float smoothing = 0.1f;  // weight of the newest frame in the running mean
    float margin = 12.0f;    // pixels from the corner

private:
    Ref<ScreenText> text_;        // on the same object
    float meanSeconds_ = 1.0f / 60.0f;
};

}  // namespace fw::game
