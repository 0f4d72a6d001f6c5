// The bot alone with Fitzroy's catapults: his second stage with its boards sent away and the opponent
// resting, as the program plays it headless. The bot waits for each duck to fly, leads it across the
// view and brings ducks down out of the air; the stage ends after the last duck and the player scores.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "../TempFolder.h"
#include "core/ConfigurationManager.h"
#include "core/GameManager.h"
#include "core/Singletons.h"
#include "game/Duel.h"
#include "platform/Engine.h"
#include "platform/Random.h"
#include "platform/null/NullRenderBackend.h"
#include "platform/render/RenderSystem.h"
#include "targets/ArrowTarget.h"
#include "targets/CatapultDuck.h"
#include "targets/ComputerArcher.h"
#include "targets/TargetEvent.h"
#include "SettingsFolder.h"

namespace fw::test {
namespace {

TEST(AutoplayDucks, TheBotShootsDucksOutOfTheAirAndTheStageEndsAfterTheLast) {
    TempFolder folder;
    UseSettingsIn(folder.path());
    // A fixed seed makes the run repeatable, which the score and the count of ducks shot down
    // below rely on.
    Random::Seed(7);
    std::vector<std::string> lines;
    int ducks = 0, shot = 0;
    {
        // The engine lives in its own block, so it is gone before the configuration is reset. The
        // lambdas hold references to lines and shot, which are therefore declared outside; the
        // subscriptions are declared after the engine and so are released before it.
        Engine engine;
        engine.AddSystem(std::make_unique<RenderSystem>(std::make_unique<NullRenderBackend>()));
        game::StartDuel(engine, {.level = core::Level::Fitzroy, .stage = 2, .autoplay = true, .quitAfterStages = 1,
                                 .report = [&](const std::string& line) { lines.push_back(line); }});
        bool cleared = false;
        std::set<int> seen;
        std::vector<Subscription> listening;
        // 60 * 60 * 5 = 18000 steps of 1/60 second are five minutes of game time, the limit if the
        // program never asks to quit.
        for (int frame = 0; frame < 60 * 60 * 5 && !engine.device().quitRequested(); ++frame) {
            core::GameManager* game = core::Singletons::gameManager();
            if (!cleared && game && game->isStageActive() && !game->isPaused()) {
                cleared = true;
                if (auto* opponent = engine.FindObjectOfType<targets::ComputerArcher>()) opponent->SetEnabled(false);
                // The boards are collected first and sent away in a second loop, so that Escape
                // does not run while the game's own target list is being walked.
                std::vector<Ref<targets::ArrowTarget>> boards;
                for (const Ref<targets::ArrowTarget>& t : game->GetTargets()) {
                    if (!dynamic_cast<const targets::CatapultDuck*>(t.get())) boards.push_back(t);
                }
                for (const Ref<targets::ArrowTarget>& b : boards) {
                    if (b) b->Escape();
                }
            }
            if (game) {
                for (const Ref<targets::ArrowTarget>& t : game->GetTargets()) {
                    auto* duck = dynamic_cast<targets::CatapultDuck*>(t.get());
                    // The targets are scanned every frame; the set of ids lets each duck be
                    // counted and subscribed to only once.
                    if (!duck || !seen.insert(duck->GetInstanceID()).second) continue;
                    ++ducks;
                    listening.push_back(duck->OnTargetEvent.Subscribe([&shot](targets::ArrowTarget*, targets::TargetEvent e) {
                        // Other events of a duck, such as its getting away, must not count as shot
                        // down.
                        shot += e.Type() == targets::TargetEvent::EType::Destroyed ? 1 : 0;
                    }));
                }
            }
            engine.Step(1.0f / 60.0f);
        }
        ASSERT_TRUE(cleared) << "the stage never started";
        ASSERT_TRUE(engine.device().quitRequested()) << "the stage has not ended in five minutes of play";
    }
    core::ConfigurationManager::Reset();
    ASSERT_EQ(lines.size(), 1u);
    std::printf("%s; %d ducks thrown, %d shot down by the bot\n", lines[0].c_str(), ducks, shot);
    int player = -1, opponent = -1;
    // The literal words are matched too: another stage or opponent in the line stops the
    // conversion before both numbers are read, and the result is not 2.
    ASSERT_EQ(std::sscanf(lines[0].c_str(), "stage Fitzroy Two: player %d, opponent %d", &player, &opponent), 2) << lines[0];
    EXPECT_EQ(ducks, 6) << "both catapults threw their three ducks";
    EXPECT_GE(shot, 2) << "the bot brings ducks down";
    EXPECT_GT(player, 0);
    EXPECT_EQ(opponent, 0) << "the opponent rested";
}

}  // namespace
}  // namespace fw::test
