/*
 * Steers the view of an archer's place between player control, the menu view and the starting
 * view. The moves themselves are done by ViewControls; this class keeps the state and the centered
 * flag that decide whether a move is due. When none is due or there is no view, the callback runs
 * at once, so a caller waiting for it can go on.
 */
#include "shooting/ArcherPosition.h"

#include "platform/GameObject.h"

namespace fw::shooting {

void ArcherPosition::Awake() {
    if (Transform* viewPoint = transform().Find("ArcherViewPoint")) {
        viewControls = viewPoint->gameObject().GetComponent<ViewControls>();
    }
}

void ArcherPosition::ActivatePlayerControls() {
    state = EState::ZoomedIn;
    if (ViewControls* view = viewControls.get()) view->ActivatePlayerControl();
    isViewCentered = false;
}

void ArcherPosition::ExitPlayerPerspective() {
    // Control is taken back only if it was given; the return to the start below happens in any
    // state, at once and without a callback.
    if (state == EState::ZoomedIn) {
        if (ViewControls* view = viewControls.get()) view->DeactivatePlayerControl();
    }
    isViewCentered = false;
    state = EState::Idle;
    ReturnToStartPosition({}, false);
}

void ArcherPosition::ReturnToStartPosition(std::function<void()> onComplete, bool withAnimation) {
    isViewCentered = false;
    if (ViewControls* view = viewControls.get()) {
        view->ReturnToOriginalView(std::move(onComplete), withAnimation);
    } else if (onComplete) {
        onComplete();
    }
}

void ArcherPosition::CenterViewForMenu(std::function<void()> onComplete) {
    ViewControls* view = viewControls.get();
    // A second call while centered moves nothing and just runs its callback.
    if (!isViewCentered && view) {
        isViewCentered = true;
        view->CenterViewForMenu(std::move(onComplete));
    } else if (onComplete) {
        onComplete();
    }
}

void ArcherPosition::RestoreViewAfterMenu(std::function<void()> onComplete) {
    ViewControls* view = viewControls.get();
    // Restores only what CenterViewForMenu changed, and only under player control. After
    // ExitPlayerPerspective, which clears both conditions, a closing menu leaves the view at its
    // start.
    if (state == EState::ZoomedIn && isViewCentered && view) {
        isViewCentered = false;
        view->RestoreViewAfterMenu(std::move(onComplete));
    } else if (onComplete) {
        onComplete();
    }
}

}  // namespace fw::shooting
