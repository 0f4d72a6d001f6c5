#include "shooting/ArcherPlayer.h"

#include "platform/GameObject.h"
#include "shooting/ArcherPosition.h"

namespace fw::shooting {

void ArcherPlayer::Awake() {
    instance_ = this;
    isPlayer = true;
    if (GameObject* parent = gameObject().parent()) {
        if (auto* position = parent->GetComponentInParent<ArcherPosition>(true)) {
            archerPosition = position;
            position->archer = this;
        }
    }
}

void ArcherPlayer::OnDestroy() {
    if (instance_.get() == this) instance_.reset();
}

}  // namespace fw::shooting
