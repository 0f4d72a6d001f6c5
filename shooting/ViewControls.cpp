/*
 * Lends the player's bow to this view point and gives it back, turning the camera, look control
 * and bow controls on or off in step. Activation records the bow's parent and scale, and
 * deactivation relies on those records, so the two calls should alternate. Awake must run before
 * either, since it caches the components and the camera's resting rotation. The remaining methods
 * pass requests on to the look control and still complete the caller's callback when there is
 * none.
 */
#include "shooting/ViewControls.h"

#include "core/LevelsManager.h"
#include "core/Singletons.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "shooting/ArcherPlayer.h"
#include "shooting/ArcherPosition.h"
#include "shooting/BowControls.h"
#include "shooting/LookFromAcceleratorControl.h"
#include "targets/MiscUtilities.h"

namespace fw::shooting {

void ViewControls::Awake() {
    lookFromAcceleratorControl = GetComponent<LookFromAcceleratorControl>();
    if (Transform* cam = transform().Find("Camera")) {
        cameraObject = &cam->gameObject();
        // Saved before activation tilts the camera, so that deactivation has the untilted pose to
        // restore.
        originalCameraLocalRotation = cam->localRotation();
    }
    if (GameObject* parent = gameObject().parent()) archerPosition = parent->GetComponent<ArcherPosition>();
    if (auto* look = lookFromAcceleratorControl.get()) look->SetEnabled(false);
}

// At this point no bow has been borrowed, so the bow steps are skipped and only the camera and the
// look are reset.
void ViewControls::Start() { DeactivatePlayerControl(); }

// Calling this twice without a deactivation between would record this view point as the bow's own
// parent, and the bow could no longer be returned to the archer.
void ViewControls::ActivatePlayerControl() {
    if (GameObject* cam = cameraObject.get()) {
        cam->SetActive(true);
        auto* levels = core::Singletons::levelsManager();
        // Without a levels manager the level counts as Wilbur, so the camera gets the 20 degree
        // downward pitch.
        const core::Level level = levels ? levels->level : core::Level::Wilbur;
        const bool low = level == core::Level::Wilbur || level == core::Level::Tutorial;
        cam->transform().SetLocalEulerAngles(Vector3(low ? kLowViewPitch : 0.0f, 0.0f, 0.0f));
    }
    if (auto* look = lookFromAcceleratorControl.get()) {
        look->SetEnabled(true);
        // The pose at activation becomes the base that later returns to the original view go back
        // to.
        look->SetAsOriginalView();
    }
    // The cast yields null both for an empty position and for an archer that is not the player, so
    // either case ends in the error branch.
    auto* player = dynamic_cast<ArcherPlayer*>(archerPosition ? archerPosition->archer.get() : nullptr);
    if (player && player->bowGO) {
        GameObject* bow = player->bowGO.get();
        archerBowGO = bow;
        Transform* parent = bow->transform().parent();
        originalArcherBowParent = parent ? &parent->gameObject() : nullptr;
        // Parent and scale must be read before the bow is moved, as both are overwritten just
        // below.
        originalArcherBowScale = bow->transform().localScale();
        bow->transform().SetParent(&transform());
        bow->transform().SetLocalScale(math::kOne);
        bowControls = bow->GetComponent<BowControls>();
    } else {
        Log::Error("no archer at this position!");
    }
    if (auto* bow = bowControls.get()) {
        bow->SetEnabled(true);
        bow->Activate();
    }
    isActive = true;
}

// Safe to repeat: bowControls and archerBowGO are kept afterwards, so a second call only writes
// the same parent and scale again.
void ViewControls::DeactivatePlayerControl() {
    if (GameObject* cam = cameraObject.get()) {
        cam->SetActive(false);
        cam->transform().SetLocalRotation(originalCameraLocalRotation);
    }
    // Done without animation and with an empty callback, before the look control is disabled
    // further down.
    if (auto* look = lookFromAcceleratorControl.get()) look->ReturnToOriginalView({}, false);
    if (auto* bow = bowControls.get()) {
        bow->Deactivate(false);
        bow->SetEnabled(false);
        if (auto* look = lookFromAcceleratorControl.get()) look->SetEnabled(false);
    }
    const bool hasArcher = archerPosition && archerPosition->archer;
    if (hasArcher && archerBowGO) {
        GameObject* bow = archerBowGO.get();
        GameObject* parent = originalArcherBowParent.get();
        bow->transform().SetParent(parent ? &parent->transform() : nullptr);
        // A local scale is relative to the parent, so it is restored only after the bow is back
        // under its old one.
        bow->transform().SetLocalScale(originalArcherBowScale);
        if (auto* controls = bowControls.get()) controls->ShowBow();
    }
    isActive = false;
}

bool ViewControls::IsStartingPosition() const {
    auto* look = lookFromAcceleratorControl.get();
    return look ? look->IsStartingPosition() : true;
}

void ViewControls::SetIsStartingPosition(bool atStart) {
    if (auto* look = lookFromAcceleratorControl.get()) look->SetIsStartingPosition(atStart);
}

// The callback runs immediately when there is no look control, so a caller waiting on it is not
// left hanging.
void ViewControls::ReturnToOriginalView(std::function<void()> onComplete, bool withAnimation) {
    if (auto* look = lookFromAcceleratorControl.get()) {
        look->ReturnToOriginalView(std::move(onComplete), withAnimation);
    } else if (onComplete) {
        onComplete();
    }
}

void ViewControls::CenterViewForMenu(std::function<void()> onComplete) {
    if (auto* look = lookFromAcceleratorControl.get()) {
        look->CenterViewForMenu(std::move(onComplete));
    } else if (onComplete) {
        onComplete();
    }
}

void ViewControls::RestoreViewAfterMenu(std::function<void()> onComplete) {
    if (auto* look = lookFromAcceleratorControl.get()) {
        look->RestoreViewAfterMenu(std::move(onComplete));
    } else if (onComplete) {
        onComplete();
    }
}

void ViewControls::SetTiltControl(bool allowH, bool allowV, float minH, float maxH, float minV, float maxV) {
    if (auto* look = lookFromAcceleratorControl.get()) look->SetTiltControl(allowH, allowV, minH, maxH, minV, maxV);
}

}  // namespace fw::shooting
