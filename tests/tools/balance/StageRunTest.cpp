// A stage played by the campaign tool in a data folder of the test's own: what the run leaves there.

#include "tools/balance/StageRun.h"

#include <gtest/gtest.h>

#include "core/ConfigurationManager.h"
#include "platform/FolderLock.h"
#include "platform/Log.h"
#include "tests/TempFolder.h"

namespace fw {
namespace {

using core::ConfigurationManager;

// The stage's end is saved on the store's writer thread; the tool removes the folder as soon as the
// run returns, so the run must not return before those writes are done and the folder is let go.
TEST(StageRun, ReturnsWithTheStagesEndSavedAndItsFolderFree) {
    test::TempFolder folder;
    balance::StageRun run;  // Wilbur's first stage
    run.skill = {.aimError = 0.1f, .thinkSeconds = 1.0f};
    LogCapture log;
    const balance::StageOutcome out = balance::PlayStage(run, folder.path());
    ASSERT_TRUE(out.ended);
    EXPECT_TRUE(out.won) << out.player << " to " << out.opponent;

    EXPECT_TRUE(FolderLock::Take(folder.path()).held()) << "nothing of the run holds the folder any more";
    ConfigurationManager::Reset(ConfigurationManager::Setup{.dataFolder = folder.path()});
    EXPECT_TRUE(ConfigurationManager::Instance().GetIsBeaten(core::Level::Wilbur, core::Stage::One));
    EXPECT_GT(ConfigurationManager::Instance().GetHighScore(core::Level::Wilbur), 0);
    ConfigurationManager::Reset();
    EXPECT_EQ(log.Count(LogLevel::Error, "Could not save"), 0);
}

}  // namespace
}  // namespace fw
