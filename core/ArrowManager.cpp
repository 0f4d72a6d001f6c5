#include "core/ArrowManager.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "shooting/ArrowControls.h"

namespace fw::core {

bool ArrowManager::Contains(const shooting::ArrowControls* arrow) const {
    return arrow && std::any_of(arrows_.begin(), arrows_.end(), [arrow](const auto& a) { return a.get() == arrow; });
}

void ArrowManager::RegisterArrow(shooting::ArrowControls* arrow) {
    if (!arrow || Contains(arrow)) return;
    // Arrows freed without deregistering leave empty handles; drop them rather than grow.
    std::erase_if(arrows_, [](const auto& a) { return !a; });
    arrows_.push_back(arrow);
}

void ArrowManager::DeregisterArrow(shooting::ArrowControls* arrow) {
    std::erase_if(arrows_, [arrow](const auto& a) { return a.get() == arrow; });
}

void ArrowManager::ClearAllArrows() {
    // Destroying an arrow makes it deregister itself, which changes the set.
    snapshot_.assign(arrows_.begin(), arrows_.end());
    for (const auto& arrow : snapshot_) {
        if (shooting::ArrowControls* a = arrow.get()) engine().Destroy(&a->gameObject());
    }
    snapshot_.clear();
    arrows_.clear();
}

}  // namespace fw::core
