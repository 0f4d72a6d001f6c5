// The bot plays the whole game from a fresh data folder, as `--autoplay` does without `--level`: the
// handedness question, every opponent's stages, the result menus, the total score and the credits,
// every choice a touch on a board, each opponent on his own range.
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
#include "game/StageReporter.h"
#include "menus/CommandMenuBoard.h"
#include "menus/MainMenu.h"
#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/null/NullRenderBackend.h"
#include "platform/render/RenderSystem.h"
#include "SettingsFolder.h"

namespace fw::test {
namespace {

using menus::Menu;

class AutoplayGame : public ::testing::Test {
protected:
    void SetUp() override { UseFolder(); }
    void TearDown() override { core::ConfigurationManager::Reset(); }
    void UseFolder() {
        UseSettingsIn(folder.path());
    }
    std::unique_ptr<Engine> Start() {
        auto engine = std::make_unique<Engine>();
        engine->AddSystem(std::make_unique<RenderSystem>(std::make_unique<NullRenderBackend>(), 960, 540));
        game::StartDuel(*engine, {.autoplay = true,
                                  .quitAfterCredits = true,
                                  .report = [this](const std::string& line) { lines.push_back(line); }});
        return engine;
    }

    TempFolder folder;
    std::vector<std::string> lines;
};

TEST_F(AutoplayGame, TheBotPlaysFromTheFirstQuestionToTheCreditsAndTheNextRunStartsAtTheMainMenu) {
    Random::Seed(3);
    {
        auto engine = Start();
        // Bounded: the whole game takes a few minutes of game time when the bot wins every stage.
        for (int frame = 0; frame < 60 * 60 * 25 && !engine->device().quitRequested(); ++frame) {
            engine->Step(1.0f / 60.0f);
        }
        std::string told;
        for (const std::string& l : lines) told += "\n  " + l;
        ASSERT_TRUE(engine->device().quitRequested()) << "the credits have not run; told:" << told;
        EXPECT_GE(engine->FindObjectOfType<game::AutoplayBot>()->menusAnswered, 12);
    }
    // A line for every stage, every opponent's second stage won in order, then the game over.
    ASSERT_GE(lines.size(), 11u);
    std::vector<std::string> wonSeconds;
    for (size_t i = 0; i + 1 < lines.size(); ++i) {
        EXPECT_TRUE(lines[i].starts_with("stage ")) << lines[i];
        if (lines[i].find(" Two: ") != std::string::npos && lines[i].ends_with(", won")) {
            wonSeconds.push_back(lines[i].substr(6, lines[i].find(' ', 6) - 6));
        }
    }
    EXPECT_EQ(wonSeconds, (std::vector<std::string>{"Wilbur", "Bjorn", "Fitzroy", "Albert", "Leonard"}));
    const int total = core::ConfigurationManager::Instance().GetTotalScore();
    EXPECT_GT(total, 0);
    EXPECT_EQ(lines.back(), game::StageReporter::GameOverLine(total));

    // The next run over the same folder: no question, no tutorial, the main menu offering Continue.
    lines.clear();
    UseFolder();
    auto engine = Start();
    menus::MainMenu* main = nullptr;
    for (int frame = 0; frame < 60 * 5; ++frame) {
        main = core::Singletons::mainMenu();
        if (main && main->state() == Menu::State::Shown) break;
        engine->Step(1.0f / 60.0f);
    }
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->state(), Menu::State::Shown);
    EXPECT_EQ(main->commandBoards().front()->eCommand, Menu::Command::Continue);
    EXPECT_FALSE(engine->IsSceneLoaded("Tutorial"));
}

}  // namespace
}  // namespace fw::test
