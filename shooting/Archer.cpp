/*
 * Carries an arrow from loading through the shot to the end of watching it, for player and
 * computer archers alike. LoadArrow fills the loaded slot, OnShoot moves that arrow to the shot
 * slot and listens to its events, and a StopWatching event empties the shot slot again. The
 * archer's own events pass these steps on to others, such as the aim trail. Only the player
 * reloads by itself right after a shot.
 */
#include "shooting/Archer.h"

#include "core/Layers.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "shooting/ArcherPosition.h"
#include "shooting/ArrowControls.h"
#include "targets/MiscUtilities.h"

namespace fw::shooting {

// A null position clears archerPosition but leaves the parent as it was. Initialize runs either
// way, and being virtual it also loads a fresh arrow for the player.
void Archer::DeployAt(ArcherPosition* position) {
    archerPosition = position;
    if (position) {
        transform().SetParent(&position->transform());
        position->archer = this;
    }
    Initialize();
}

void Archer::Initialize() {
    SetEnabled(true);
    hasArrows = true;
}

void Archer::LoadArrow() {
    // A loaded arrow is kept, so repeated calls do no harm; whoever wants a fresh one must call
    // DestroyArrow first.
    if (loadedArrowControls) return;
    GameObject* arrow = engine().Instantiate(arrowTemplate, math::kZero, math::kIdentity);
    auto* controls = arrow ? arrow->GetComponent<ArrowControls>() : nullptr;
    if (!controls) {
        Log::Error("Archer \"" + gameObject().name() + "\": no arrow from \"" + arrowTemplate + "\"");
        // An object without ArrowControls is of no use here and would otherwise stay in the scene.
        // The loaded slot remains empty.
        if (arrow) engine().Destroy(arrow);
        return;
    }
    controls->Init(this, arrowColor);
    loadedArrowControls = controls;
    loadedArrowObject = arrow;
    const std::string number = std::to_string(arrow->GetInstanceID());
    if (isPlayer) {
        arrow->SetName("UserArrow " + number);
        targets::MiscUtilities::SetLayerRecursively(arrow, int(core::Layers::Layer::PlayerBow));
    } else {
        arrow->SetName("Arrow " + gameObject().name() + "  " + number);
    }
}

void Archer::OnShoot() {
    // Drops the previous shot's subscription first, so that an arrow still in flight can't end the
    // watching of the new one.
    shotArrowEvents_.Reset();
    shotArrowControls = loadedArrowControls;
    if (auto* shot = shotArrowControls.get()) {
        // Off the bow the player's arrow is part of the range, drawn by every camera; its layer mask,
        // not its layer, keeps it from striking the bow.
        if (isPlayer) {
            targets::MiscUtilities::SetLayerRecursively(&shot->gameObject(), int(core::Layers::Layer::Default));
        }
        shotArrowEvents_ =
            shot->OnArrowEvent.Subscribe([this](ArrowControls* sender, ArrowEvent e) { OnArrowEvent(sender, e); });
    }
    // Has to be emptied before LoadArrow below, which returns at once while an arrow is loaded.
    loadedArrowControls.reset();
    // Raised even when no arrow was loaded, so listeners must be ready for null.
    OnArcherShoot.Raise(shotArrowControls.get());
    if (isPlayer) LoadArrow();
}

void Archer::OnArrowEvent(ArrowControls* /*sender*/, ArrowEvent event) {
    if (event.Type() != ArrowEvent::EType::StopWatching) return;
    // Raised before the slot is emptied, so listeners can still reach the arrow through
    // shotArrowControls.
    OnStopWatchingArrow.Raise();
    shotArrowEvents_.Reset();
    shotArrowControls.reset();
}

void Archer::OnArrowCameraReturned() { OnArcherArrowCameraReturned.Raise(); }

// Removes only the arrow on the bow; one already shot is left alone.
void Archer::DestroyArrow() {
    if (auto* loaded = loadedArrowControls.get()) engine().Destroy(&loaded->gameObject());
    loadedArrowControls.reset();
    loadedArrowObject.reset();
}

void Archer::Undeploy() { DestroyArrow(); }

void Archer::UseAndLoadStandardArrowType() {
    DestroyArrow();
    LoadArrow();
}

// Moves the place rather than the archer, who follows as its child after DeployAt.
void Archer::Move(const Vector3& change) {
    if (auto* pos = archerPosition.get()) pos->transform().Translate(change, Space::World);
}

bool Archer::IsStartingPosition() const {
    auto* pos = archerPosition.get();
    // Without a position there is no view that could be away from its start.
    return pos ? pos->IsStartingPosition() : true;
}

Transform* Archer::loadedArrowTransform() const {
    GameObject* g = loadedArrowObject.get();
    return g ? &g->transform() : nullptr;
}

// Stops listening without destroying the arrow; its later StopWatching no longer reaches this
// archer.
void Archer::ForgetShotArrow() {
    shotArrowEvents_.Reset();
    shotArrowControls.reset();
}

}  // namespace fw::shooting
