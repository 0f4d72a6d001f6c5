/*
 * Adds to the common archer what only the player has: a globally reachable instance, the bow with
 * its controls, and the aim trail. Create must run before the others, since it sets the arrow
 * template that LoadArrow uses and finds the bow.
 */
#include "shooting/ArcherPlayer.h"

#include "platform/GameObject.h"
#include "shooting/AimTrail.h"
#include "shooting/BowControls.h"
#include "targets/MiscUtilities.h"

namespace fw::shooting {

Ref<ArcherPlayer> ArcherPlayer::instance_;

void ArcherPlayer::Create() {
    instance_ = this;
    isPlayer = true;
    arrowTemplate = kArrowTemplate;
    useSmokeTrail = false;
    bowGO = targets::MiscUtilities::FindInChildren(&gameObject(), "Bow");
}

void ArcherPlayer::OnDestroy() {
    // If another archer has become the instance meanwhile, it stays.
    if (instance_.get() == this) instance_.reset();
}

BowControls* ArcherPlayer::bowControls() const {
    GameObject* bow = bowGO.get();
    return bow ? bow->GetComponent<BowControls>() : nullptr;
}

void ArcherPlayer::Initialize() {
    Archer::Initialize();
    if (auto* bow = bowControls()) bow->Initialize();
    // The old arrow has to go first, because LoadArrow keeps one that is already loaded.
    DestroyArrow();
    LoadArrow();
}

void ArcherPlayer::Undeploy() {
    DestroyArrow();
    ClearAimTrail();
    if (auto* bow = bowControls()) bow->Undeploy();
}

// Unlike Initialize, this leaves the bow controls untouched.
void ArcherPlayer::ResetStage() {
    DestroyArrow();
    LoadArrow();
    ClearAimTrail();
}

void ArcherPlayer::ClearAimTrail() {
    // The last shot's path belongs to the range it was shot in.
    if (auto* trail = GetComponentInChildren<AimTrail>(true)) trail->Clear();
}

}  // namespace fw::shooting
