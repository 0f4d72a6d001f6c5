#include "shooting/Archer.h"

#include "platform/GameObject.h"
#include "shooting/ArcherPosition.h"

namespace fw::shooting {

bool Archer::IsStartingPosition() const {
    ArcherPosition* position = archerPosition.get();
    ViewControls* view = position ? position->viewControls.get() : nullptr;
    return view ? view->IsStartingPosition() : true;
}

void Archer::DeployAt(ArcherPosition* position) {
    archerPosition = position;
    if (position) {
        transform().SetParent(&position->transform());
        position->archer = this;
    }
    Initialize();
}

}  // namespace fw::shooting

#include "platform/Engine.h"
#include "shooting/ArrowControls.h"

namespace fw::shooting {

void Archer::LoadArrow() {
    if (loadedArrowControls) return;
    GameObject* arrow = engine().HasTemplate(arrowTemplate) ? engine().Instantiate(arrowTemplate)
                                                             : engine().CreateGameObject("Arrow");
    if (!arrow) return;
    auto* controls = arrow->GetComponent<ArrowControls>();
    if (!controls) controls = arrow->AddComponent<ArrowControls>();
    controls->Init(this, arrowColor);
    arrow->SetName("Arrow " + gameObject().name() + "  " + std::to_string(arrow->GetInstanceID()));
    loadedArrowControls = controls;
}

void Archer::OnArrowEvent(ArrowControls* /*sender*/, ArrowEvent event) {
    if (event.Type() != ArrowEvent::EType::StopWatching) return;
    OnStopWatchingArrow.Raise();
    shotArrowEvents_.Reset();
    shotArrowControls.reset();
}

void Archer::OnShoot() {
    shotArrowEvents_.Reset();
    shotArrowControls = loadedArrowControls;
    if (ArrowControls* shot = shotArrowControls.get()) {
        shotArrowEvents_ =
            shot->OnArrowEvent.Subscribe([this](ArrowControls* sender, ArrowEvent e) { OnArrowEvent(sender, e); });
    }
    loadedArrowControls.reset();
    OnArcherShoot.Raise(shotArrowControls.get());
    if (isPlayer) LoadArrow();
}

void Archer::DestroyArrow() {
    ArrowControls* arrow = loadedArrowControls.get();
    if (!arrow) return;
    loadedArrowControls.reset();
    engine().Destroy(&arrow->gameObject());
}

}  // namespace fw::shooting

namespace fw::shooting {

void Archer::ForgetShotArrow() {
    shotArrowEvents_.Reset();
    shotArrowControls.reset();
}

}  // namespace fw::shooting
