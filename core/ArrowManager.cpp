#include "core/ArrowManager.h"

#include <algorithm>

#include "platform/Engine.h"
#include "shooting/ArrowControls.h"

namespace fw::core {

void ArrowManager::RegisterArrow(shooting::ArrowControls* arrow) {
    if (!arrow) return;
    for (auto& a : arrows_) {
        if (a.get() == arrow) return;
    }
    arrows_.emplace_back(arrow);
}

void ArrowManager::DeregisterArrow(shooting::ArrowControls* arrow) {
    std::erase_if(arrows_, [&](const Ref<shooting::ArrowControls>& a) { return !a || a.get() == arrow; });
}

void ArrowManager::ClearAllArrows() {
    // Destroying an arrow makes it deregister itself: walk a copy.
    auto snapshot = arrows_;
    for (auto& a : snapshot) {
        if (auto* arrow = a.get()) engine().Destroy(&arrow->gameObject());
    }
    arrows_.clear();
}

}  // namespace fw::core
