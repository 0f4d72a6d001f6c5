#pragma once
// What became of a stage's boards, as their own events tell it: how many were in play, shot down or
// ran off. Watch() once a frame picks up boards that joined the stage since (a catapult's ducks).
// For the bot's runs and their checks, not for play: it looks through the stage's boards each frame.

#include <vector>

#include "platform/Event.h"
#include "platform/Object.h"

namespace fw::targets {
class ArrowTarget;
}

namespace fw::game {

class BoardTally {
public:
    BoardTally() = default;
    BoardTally(const BoardTally&) = delete;  // its listeners know where it lives
    BoardTally& operator=(const BoardTally&) = delete;

    void Watch();
    void Clear();

    int seen() const { return int(watched_.size()); }
    int destroyed() const { return destroyed_; }
    int escaped() const { return escaped_; }

private:
    int destroyed_ = 0;
    int escaped_ = 0;
    std::vector<Ref<targets::ArrowTarget>> watched_;
    Subscriptions subscriptions_;
};

}  // namespace fw::game
