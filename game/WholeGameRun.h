#pragma once
// The whole game played by the bot from a fresh data folder, from its first screen and stage after
// stage as the menus lead, until the credits roll: each ended stage's line and the total score.

#include <cstdint>
#include <string>
#include <vector>

#include "game/BotSkill.h"

namespace fw::game {

struct WholeGameOutcome {
    std::vector<std::string> stages;  // one line per ended stage, lost ones included
    bool reachedCredits = false;
    int total = 0;                    // the five opponents' best scores added up, when the credits begin
    float gameSeconds = 0.0f;         // from the first frame to the credits (or the cap)
};

// The data folder must be empty; the settings store is reset into it, and ended (its saves written,
// the folder's lock let go) before the call returns. Stops at the credits, after maxStages ended
// stages, or after maxSeconds of game time.
WholeGameOutcome PlayWholeGame(const std::string& dataFolder, uint64_t seed, const BotSkill& skill, int maxStages,
                               float maxSeconds);

}  // namespace fw::game
