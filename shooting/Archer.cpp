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
