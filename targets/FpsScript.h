#pragma once
// A development aid: the mean frame rate of the last half second, in magenta, on the screen text of
// its object ("60.00 FPS").

#include "platform/Component.h"
#include "platform/Object.h"

namespace fw {
class ScreenText;
}

namespace fw::targets {

class FpsScript : public Component {
public:
    void Start() override;   // needs a screen text on its object, else it switches itself off
    void Update() override;  // sums the frame rates; shows their mean every interval

    float updateInterval = 0.5f;  // seconds of game time between updates
    float accum = 0.0f;           // sum of this interval's frame rates
    int frames = 0;               // frames in it
    float timeleft = 0.0f;        // of the interval
    float shownFps = 0.0f;        // the last mean shown

private:
    Ref<ScreenText> text_;
};

}  // namespace fw::targets
