#pragma once
// The player's view point at a shooting position: switches the first-person camera, the look
// controls and the bow on and off together.

#include <functional>

#include "platform/Component.h"
#include "platform/Object.h"

namespace fw::shooting {

// Stand-in: the camera switching, the look control and the bow are still to come.
class ViewControls : public Component {
public:
    void ActivatePlayerControl() { isActive = true; }
    void DeactivatePlayerControl() { isActive = false; }
    // Whether the look control is at its starting view (no shot aimed or watched).
    bool IsStartingPosition() const { return isStartingPosition_; }
    void SetIsStartingPosition(bool atStart) { isStartingPosition_ = atStart; }
    void ReturnToOriginalView(std::function<void()> onComplete, bool /*withAnimation*/) {
        if (onComplete) onComplete();
    }
    void CenterViewForMenu(std::function<void()> onComplete) {
        if (onComplete) onComplete();
    }
    void RestoreViewAfterMenu(std::function<void()> onComplete) {
        if (onComplete) onComplete();
    }
    void SetTiltControl(bool allowHorizontal, bool allowVertical, float minHoriz, float maxHoriz, float minVert,
                        float maxVert) {
        allowHorizontalTilting = allowHorizontal;
        allowVerticalTilting = allowVertical;
        minHorizAngle = minHoriz;
        maxHorizAngle = maxHoriz;
        minVertAngle = minVert;
        maxVertAngle = maxVert;
    }

    bool isActive = false;
    bool allowHorizontalTilting = false, allowVerticalTilting = false;
    float minHorizAngle = 0, maxHorizAngle = 0, minVertAngle = 0, maxVertAngle = 0;  // degrees
    Ref<GameObject> cameraObject;                                                    // the child "Camera"

private:
    bool isStartingPosition_ = true;
};

}  // namespace fw::shooting
