// The bot plays the whole game from a fresh data folder, following the result menus from opponent to
// opponent, and reaches the credits.
#include "game/WholeGameRun.h"

#include <gtest/gtest.h>

#include <string>

#include "../TempFolder.h"
#include "core/ConfigurationManager.h"
#include "core/Level.h"

namespace fw::test {
namespace {

// One seed a case, so that each runs on its own.
class WholeGameRun : public ::testing::TestWithParam<uint64_t> {
protected:
    void TearDown() override { core::ConfigurationManager::Reset(); }
};

TEST_P(WholeGameRun, AStrongBotWinsEveryStageInTurnAndReachesTheCredits) {
    const uint64_t seed = GetParam();
    TempFolder folder;
    const game::WholeGameOutcome g =
        game::PlayWholeGame(folder.path().string(), seed, {.aimError = 0.05f, .thinkSeconds = 0.5f}, 30, 3.0f * 3600.0f);
    std::string told;
    for (const std::string& line : g.stages) told += "\n  " + line;
    ASSERT_TRUE(g.reachedCredits) << told;
    // Each stage won once, in play order; a lost stage is played again before the next.
    std::vector<std::string> won;
    for (const std::string& line : g.stages) {
        if (line.ends_with(", won")) won.push_back(line.substr(0, line.find(':')));
    }
    std::vector<std::string> expected;
    for (core::Level level : core::kOpponentLevels) {
        for (core::Stage stage : core::kAllStages) {
            expected.push_back("stage " + std::string(core::LevelName(level)) + " " +
                               std::string(core::StageName(stage)));
        }
    }
    EXPECT_EQ(won, expected) << told;
    EXPECT_GT(g.total, 0) << "the total score is stored";
}

INSTANTIATE_TEST_SUITE_P(Seeds, WholeGameRun, ::testing::Values(1u, 2u));

}  // namespace
}  // namespace fw::test
