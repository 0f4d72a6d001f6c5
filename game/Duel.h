#pragma once
// The game as it is played: the persistent scene, started straight into an opponent's level (no main
// menu yet), with the ended stages told line by line and, for --autoplay, the bot at the bow.

#include <functional>
#include <string>

#include "core/Level.h"

namespace fw {
class Engine;
}

namespace fw::game {

struct DuelSetup {
    core::Level level = core::Level::Wilbur;
    int stage = 0;                // 1 or 2; 0: the furthest stage of the level unlocked
    bool autoplay = false;        // the bot plays the bow and answers the result menus
    int quitAfterStages = 0;      // ask the program to end after this many ended stages; 0 never
    bool devAids = false;         // the frame rate and the panel of the range's parts
    std::function<void(const std::string&)> report;  // each ended stage's line
};

// Builds everything into the engine; the level loads on the first frame. Needs the settings store.
void StartDuel(Engine& engine, const DuelSetup& setup);

// The stage a duel starts at when none is asked for: Two once it is unlocked, else One.
core::Stage StartStage(core::Level level);

}  // namespace fw::game
