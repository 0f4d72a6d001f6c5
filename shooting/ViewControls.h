#pragma once
// On a shooting position's view point: switches the player's first-person view on and off. Owns the
// scenery camera object, borrows the player's bow while the player is in control, and switches the
// look control and the bow controls together; forwards the view requests of the stage flow and the
// menus to the look control.

#include <functional>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "shooting/LookFromAcceleratorControl.h"

namespace fw::shooting {

class ArcherPosition;
class BowControls;

class ViewControls : public Component {
public:
    static constexpr float kLowViewPitch = 20.0f;  // degrees down in the first level and the tutorial

    // ---- hooks --------------------------------------------------------------------------------
    void Awake() override;  // finds the look control, the camera and the position
    void Start() override;  // starts with the player's controls off

    // ---- operations ---------------------------------------------------------------------------
    void ActivatePlayerControl();
    void DeactivatePlayerControl();
    bool IsStartingPosition() const;
    void SetIsStartingPosition(bool atStart);  // forwarded to the look control
    void ReturnToOriginalView(std::function<void()> onComplete, bool withAnimation);
    void CenterViewForMenu(std::function<void()> onComplete);
    void RestoreViewAfterMenu(std::function<void()> onComplete);
    void SetTiltControl(bool allowHorizontalTilting, bool allowVerticalTilting, float minHorizAngle,
                        float maxHorizAngle, float minVertAngle, float maxVertAngle);
    LookFromAcceleratorControl* lookControl() const { return lookFromAcceleratorControl.get(); }

    // ---- fields -------------------------------------------------------------------------------
    Ref<GameObject> cameraObject;                 // the child "Camera"
    Ref<LookFromAcceleratorControl> lookFromAcceleratorControl;
    Ref<ArcherPosition> archerPosition;           // on the parent
    Ref<GameObject> archerBowGO;                  // the player's bow while borrowed
    Ref<BowControls> bowControls;
    Ref<GameObject> originalArcherBowParent;
    Vector3 originalArcherBowScale{1, 1, 1};
    Quaternion originalCameraLocalRotation{1, 0, 0, 0};
    bool isActive = false;                        // the player's controls are on here (read)
};

}  // namespace fw::shooting
