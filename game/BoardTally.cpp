/*
 * Counts how the stage's targets end by subscribing to each one's event and adding up the
 * Destroyed and Escaped ones, until a clear drops listeners, boards and counts together.
 */
#include "game/BoardTally.h"

#include <algorithm>

#include "core/GameManager.h"
#include "core/Singletons.h"
#include "targets/ArrowTarget.h"
#include "targets/TargetEvent.h"

namespace fw::game {

void BoardTally::Watch() {
    core::GameManager* game = core::Singletons::gameManager();
    if (!game) return;
    for (const Ref<targets::ArrowTarget>& t : game->GetTargets()) {
        // Without this search a second call would subscribe again, and one event would count
        // twice.
        if (!t || std::find(watched_.begin(), watched_.end(), t) != watched_.end()) continue;
        watched_.push_back(t);
        subscriptions_.Add(t->OnTargetEvent.Subscribe([this](targets::ArrowTarget*, targets::TargetEvent e) {
            if (e.Type() == targets::TargetEvent::EType::Destroyed) ++destroyed_;
            if (e.Type() == targets::TargetEvent::EType::Escaped) ++escaped_;
        }));
    }
}

void BoardTally::Clear() {
    subscriptions_.Clear();
    watched_.clear();
    destroyed_ = escaped_ = 0;
}

}  // namespace fw::game
