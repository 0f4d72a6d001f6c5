// The level catalogue's progress bookkeeping, level advance and next-frame calls.
#include <gtest/gtest.h>

#include "../TempFolder.h"
#include "core/ConfigurationManager.h"
#include "core/LevelsManager.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "SettingsFolder.h"

namespace fw::test {
namespace {

using core::Level;
using core::Stage;

class Catalogue : public ::testing::Test {
protected:
    Catalogue() {
        UseSettingsIn(folder.path());
        config().SetHasShownTutorial(true);  // no tutorial scene to load here
        levels = engine.CreateGameObject("LevelsManager")->AddComponent<core::LevelsManager>();
    }
    // Drops the shared configuration so the next test does not inherit this one's progress. The
    // body runs before the members are destroyed, so the folder still exists here.
    ~Catalogue() override { core::ConfigurationManager::Reset(); }
    core::ConfigurationManager& config() { return core::ConfigurationManager::Instance(); }

    TempFolder folder;
    Engine engine;
    core::LevelsManager* levels = nullptr;
};

// Stage one opens stage two of the same opponent, and stage two opens stage one of the next.
// Leonard is the last, so beating his second stage does not wrap round to the tutorial.
TEST_F(Catalogue, WinningAStageUnlocksTheNextOnce) {
    levels->level = Level::Bjorn;
    levels->OnStageWon(Stage::One);
    EXPECT_TRUE(config().GetIsBeaten(Level::Bjorn, Stage::One));
    EXPECT_TRUE(config().GetIsUnlocked(Level::Bjorn, Stage::Two));
    levels->OnStageWon(Stage::Two);
    EXPECT_TRUE(config().GetIsUnlocked(Level::Fitzroy, Stage::One));

    // An already beaten stage changes nothing, not even an unlock taken back meanwhile.
    config().SetIsUnlocked(Level::Fitzroy, Stage::One, false);
    levels->OnStageWon(Stage::Two);
    EXPECT_FALSE(config().GetIsUnlocked(Level::Fitzroy, Stage::One));

    levels->level = Level::Leonard;
    levels->OnStageWon(Stage::Two);
    EXPECT_TRUE(config().GetIsBeaten(Level::Leonard, Stage::Two));
    EXPECT_FALSE(config().GetIsUnlocked(Level::Tutorial, Stage::One));
}

TEST_F(Catalogue, AdvanceLevelGoesToTheNextOpponentButNotPastLeonard) {
    levels->level = Level::Albert;
    levels->stage = Stage::Two;
    levels->AdvanceLevel();
    EXPECT_EQ(levels->level, Level::Leonard);
    EXPECT_EQ(levels->stage, Stage::One);
    levels->stage = Stage::Two;
    // There is no opponent after Leonard, so the level stays while the stage still goes back to
    // one.
    levels->AdvanceLevel();
    EXPECT_EQ(levels->level, Level::Leonard);
    EXPECT_EQ(levels->stage, Stage::One);
}

TEST_F(Catalogue, CallNextFrameRunsTheActionOnceOnTheNextFrame) {
    int calls = 0;
    engine.Step(1.0f / 60.0f);
    // The action must not run inside the call itself. The last step then shows that it is dropped
    // after running and not repeated.
    levels->CallNextFrame([&] { ++calls; });
    EXPECT_EQ(calls, 0);
    engine.Step(1.0f / 60.0f);
    EXPECT_EQ(calls, 1);
    engine.Step(1.0f / 60.0f);
    EXPECT_EQ(calls, 1);
}

TEST_F(Catalogue, ASecondCatalogueRemovesItself) {
    GameObject* second = engine.CreateGameObject("LevelsManager");
    second->AddComponent<core::LevelsManager>();
    // No frame has run since the second was added, so it must have marked itself destroyed while
    // waking.
    EXPECT_TRUE(second->isDestroyed());
    EXPECT_EQ(core::LevelsManager::instance(), levels);
}

}  // namespace
}  // namespace fw::test
