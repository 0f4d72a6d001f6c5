#pragma once
// The game as it is played: the persistent scene, started at the first screen (the main menu, or on a
// first run the handedness question and the tutorial) or straight into an opponent's level, with the
// ended stages and the end of the game told line by line and, for --autoplay, the bot at the bow and
// on the menus.

#include <functional>
#include <optional>
#include <string>

#include "core/Level.h"
#include "game/StageReporter.h"
#include "platform/Object.h"

namespace fw {
class Engine;
}

namespace fw::game {

struct DuelSetup {
    std::optional<core::Level> level;  // straight into this opponent's level; none: the first screen
    int stage = 0;                // 1 or 2; 0: the furthest stage of the level unlocked
    bool autoplay = false;        // the bot plays the bow and answers the menus
    int quitAfterStages = 0;      // ask the program to end after this many ended stages; 0 never
    bool quitAfterCredits = false;  // ask the program to end once the credits have run
    bool devAids = false;         // the frame rate and the panel of the range's parts
    std::function<void(const std::string&)> report;  // each ended stage's line, and the game over
};

// Builds everything into the engine; the game starts on the first frame. Needs the settings store.
// Returns the reporter, which counts the ended stages.
Ref<StageReporter> StartDuel(Engine& engine, const DuelSetup& setup);

// The stage a duel starts at when none is asked for: Two once it is unlocked, else One.
core::Stage StartStage(core::Level level);

}  // namespace fw::game
