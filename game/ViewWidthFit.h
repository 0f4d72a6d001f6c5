#pragma once
// Keeps a camera's view wide enough on narrow screens (square windows, phones held upright): where
// the screen's shape would show less than `minHalfWidth` either side at `distance`, the vertical field
// of view opens up until it does. With `keepBottomEdge` the camera also rises so that the bottom of
// its view stays where it was at that distance, for parts that stand on the bottom edge (the bar).

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Object.h"

namespace fw {
class Camera;
}

namespace fw::game {

class ViewWidthFit final : public Component {
public:
    // ---- hooks --------------------------------------------------------------------------------
    void Awake() override;       // takes the camera's field of view and place as made
    void OnEnable() override;    // fits at once, before the first picture
    void LateUpdate() override;  // fits again when the screen's shape has changed

    float minHalfWidth = 1.0f;   // world units that must show either side of the middle ...
    float distance = 1.0f;       // ... this far in front of the camera
    bool keepBottomEdge = false;

private:
    void Fit();

    Ref<Camera> camera_;
    float baseFieldOfView_ = 60.0f;    // degrees, vertical, as made
    Vector3 baseLocalPosition_{0, 0, 0};
    float fittedAspect_ = 0.0f;        // the screen shape fitted last; 0 before the first
};

}  // namespace fw::game
