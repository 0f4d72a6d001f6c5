#pragma once
// The campaign's outcomes summed up per stage and bot skill, the difficulty goals held against them,
// and the Markdown page that shows both.

#include <string>
#include <vector>

#include "tools/balance/StageRun.h"

namespace fw::balance {

struct SkillLevel {
    std::string name;  // "weak", "middle", "strong"
    game::BotSkill skill;
};

struct StageRow {
    core::Level level = core::Level::Wilbur;
    core::Stage stage = core::Stage::One;
    size_t skill = 0;           // index into the skills
    int runs = 0;
    int notEnded = 0;
    int wins = 0;
    double player = 0.0;        // means over the runs
    double opponent = 0.0;
    double killedShare = 0.0;   // of all boards in play over the runs
    double escapedShare = 0.0;
    double gameSeconds = 0.0;
    double wallSeconds = 0.0;
    double arrows = 0.0;
    double winRate() const { return runs ? double(wins) / runs : 0.0; }
};

struct Goal {
    std::string text;
    bool met = false;
};

struct StageTable {
    std::vector<SkillLevel> skills;
    std::vector<StageRow> rows;  // in play order, each stage's skills together
    size_t middle = 0;           // the skill the goals speak of
    const StageRow* Find(core::Level level, core::Stage stage, size_t skill) const;
};

// runs[i] came out as outcomes[i]; skillOf[i] is its index into skills.
StageTable Summarise(const std::vector<SkillLevel>& skills, size_t middle, const std::vector<StageRun>& runs,
                     const std::vector<size_t>& skillOf, const std::vector<StageOutcome>& outcomes);

// Wilbur's first stage won at least 90% of the time by the middle skill, falling stage by stage to
// 25-45% at Leonard's second; no stage always won by the weakest or always lost by the strongest; the
// middle skill's stages last 60 to 180 s on average.
std::vector<Goal> CheckGoals(const StageTable& table);

// seeds for every skill, middleSeeds for the middle one.
std::string Markdown(const StageTable& table, const std::vector<Goal>& goals, const std::string& command,
                     int seeds, int middleSeeds);

}  // namespace fw::balance
