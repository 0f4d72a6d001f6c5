#pragma once
// One stage played by the bot headless from a fresh data folder, frame by frame at 1/60 s without
// the clock, and what came of it.

#include <cstdint>
#include <filesystem>

#include "core/Level.h"
#include "game/BotSkill.h"

namespace fw::balance {

struct StageRun {
    core::Level level = core::Level::Wilbur;
    core::Stage stage = core::Stage::One;
    game::BotSkill skill;
    uint64_t seed = 1;
};

struct StageOutcome {
    bool ended = false;        // false: the stage was still going at the cap
    int player = 0;            // both stage scores
    int opponent = 0;
    bool won = false;
    int boards = 0;            // boards in play, a catapult's ducks included
    int killed = 0;            // shot down, by either archer
    int escaped = 0;           // ran off the end of their paths
    int arrows = 0;            // the bot's
    float gameSeconds = 0.0f;  // from the stage's start to its end
    double wallSeconds = 0.0;  // the whole run: start-up, menus and the stage
    double stageWallSeconds = 0.0;  // the stage's own frames
};

// A stage still going after this much play is reported as not ended.
inline constexpr float kStageCapSeconds = 15.0f * 60.0f;

// In a fresh folder of its own, removed afterwards.
StageOutcome PlayStage(const StageRun& run);
// In dataFolder (empty or a game's data folder); returns with the settings store ended, its saves
// written and the folder's lock let go.
StageOutcome PlayStage(const StageRun& run, const std::filesystem::path& dataFolder);

}  // namespace fw::balance
