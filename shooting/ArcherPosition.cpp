#include "shooting/ArcherPosition.h"

#include "platform/GameObject.h"
#include "shooting/Archer.h"
#include "shooting/ViewControls.h"
#include "targets/MiscUtilities.h"

namespace fw::shooting {

void ArcherPosition::Awake() {
    if (GameObject* viewPoint = targets::MiscUtilities::FindInChildren(&gameObject(), "ArcherViewPoint")) {
        viewControls = viewPoint->GetComponent<ViewControls>();
    }
    Archer* found = gameObject().GetComponentInChildren<Archer>(true);
    if (!found) return;
    Transform& t = found->transform();
    t.SetPositionAndRotation(transform().position() - Vector3(0.0f, kArcherDrop, 0.0f), transform().rotation());
    found->gameObject().SetActive(true);
    found->DeployAt(this);
}

void ArcherPosition::ActivatePlayerControls() {
    if (auto* a = archer.get(); a && !a->isPlayer) a->DeactivateForPlayer();
    state = EState::ZoomedIn;
    if (auto* v = viewControls.get()) v->ActivatePlayerControl();
    isViewCentered = false;
}

void ArcherPosition::ExitPlayerPerspective() {
    if (state == EState::ZoomedIn) {
        if (auto* v = viewControls.get()) v->DeactivatePlayerControl();
    }
    isViewCentered = false;
    state = EState::Idle;
    ReturnToStartPosition({}, false);
}

void ArcherPosition::ReturnToStartPosition(std::function<void()> onComplete, bool withAnimation) {
    isViewCentered = false;
    if (auto* v = viewControls.get()) {
        v->ReturnToOriginalView(std::move(onComplete), withAnimation);
    } else if (onComplete) {
        onComplete();
    }
}

void ArcherPosition::CenterViewForMenu(std::function<void()> onComplete) {
    auto* v = viewControls.get();
    if (!isViewCentered && v) {
        isViewCentered = true;
        v->CenterViewForMenu(std::move(onComplete));
    } else if (onComplete) {
        onComplete();
    }
}

void ArcherPosition::RestoreViewAfterMenu(std::function<void()> onComplete) {
    auto* v = viewControls.get();
    if (state == EState::ZoomedIn && isViewCentered && v) {
        isViewCentered = false;
        v->RestoreViewAfterMenu(std::move(onComplete));
        return;
    }
    // Outside the player's own view the caller's slide-in runs at once; a centred view stays centred
    // until the player's view is next activated.
    if (onComplete) onComplete();
}

bool ArcherPosition::IsStartingPosition() const {
    auto* v = viewControls.get();
    return v ? v->IsStartingPosition() : true;
}

}  // namespace fw::shooting
