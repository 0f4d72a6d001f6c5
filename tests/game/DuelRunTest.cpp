// The duel as the program starts it, headless: straight into the level, the ended stages told line by
// line, and the program asked to end after a number of them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../TempFolder.h"
#include "core/ConfigurationManager.h"
#include "core/GameManager.h"
#include "core/LevelsManager.h"
#include "core/Singletons.h"
#include "game/AutoplayBot.h"
#include "game/Duel.h"
#include "platform/Random.h"
#include "game/StageReporter.h"
#include "platform/Engine.h"
#include "platform/null/NullRenderBackend.h"
#include "platform/render/RenderSystem.h"
#include "shooting/ArcherPlayer.h"
#include "targets/ComputerArcher.h"

namespace fw::test {
namespace {

using core::Level;
using core::Stage;

class DuelRun : public ::testing::Test {
protected:
    void SetUp() override { UseFolder(folder.path()); }
    void TearDown() override { core::ConfigurationManager::Reset(); }
    static void UseFolder(const std::string& path) {
        core::ConfigurationManager::Setup setup;
        setup.dataFolder = path;
        setup.savePassword = "a test password, not the game's";
        core::ConfigurationManager::Reset(std::move(setup));
    }
    std::unique_ptr<Engine> Start(game::DuelSetup setup) {
        auto engine = std::make_unique<Engine>();
        engine->AddSystem(std::make_unique<RenderSystem>(std::make_unique<NullRenderBackend>()));
        setup.report = [this](const std::string& line) { lines.push_back(line); };
        game::StartDuel(*engine, setup);
        return engine;
    }
    // Steps until the condition holds or the program asked to end; false if neither within the time.
    static bool RunUntil(Engine& engine, const std::function<bool()>& condition, float maxSeconds) {
        for (int i = 0; i < int(maxSeconds * 60.0f); ++i) {
            if (condition()) return true;
            engine.Step(1.0f / 60.0f);
        }
        return condition();
    }

    TempFolder folder;
    std::vector<std::string> lines;
};

TEST(StageLine, SaysTheLevelTheStageBothScoresAndTheOutcome) {
    EXPECT_EQ(game::StageReporter::Line({Level::Wilbur, Stage::One, 245, 180, true}),
              "stage Wilbur One: player 245, opponent 180, won");
    EXPECT_EQ(game::StageReporter::Line({Level::Bjorn, Stage::Two, 40, 40, false}),
              "stage Bjorn Two: player 40, opponent 40, lost");
}

TEST_F(DuelRun, StartsStraightIntoTheLevelWithoutTheMainMenu) {
    auto engine = Start({.level = Level::Wilbur, .stage = 0, .autoplay = true});
    core::GameManager* game = nullptr;
    ASSERT_TRUE(RunUntil(*engine, [&] {
        game = core::Singletons::gameManager();
        return game && game->isStageActive() && !game->isPaused();
    }, 10.0f));
    EXPECT_TRUE(engine->IsSceneLoaded("Wilbur"));
    EXPECT_EQ(core::Singletons::levelsManager()->stage, Stage::One);
    EXPECT_FALSE(game->GetTargets().empty());
}

TEST_F(DuelRun, TheBotPlaysAStageToItsEnd) {
    Random::Seed(7);
    auto engine = Start({.level = Level::Wilbur, .stage = 1, .autoplay = true, .quitAfterStages = 1});
    ASSERT_TRUE(RunUntil(*engine, [&] { return engine->device().quitRequested(); }, 200.0f));
    ASSERT_EQ(lines.size(), 1u);
    std::printf("%s\n", lines[0].c_str());
    auto* bot = engine->FindObjectOfType<game::AutoplayBot>();
    ASSERT_NE(bot, nullptr);
    std::printf("shots %d\n", bot->shots);
}

}  // namespace
}  // namespace fw::test
