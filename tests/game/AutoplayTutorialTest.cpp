// The bot on a first run: from a fresh data folder through the tutorial, with its real arrows, and on
// into Wilbur's first stage.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

#include "../TempFolder.h"
#include "core/ConfigurationManager.h"
#include "core/GameManager.h"
#include "core/LevelsManager.h"
#include "core/Singletons.h"
#include "game/AutoplayBot.h"
#include "game/PersistentScene.h"
#include "menus/TutorialProcess.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/ScriptedInput.h"
#include "platform/null/NullRenderBackend.h"
#include "platform/physics/Physics.h"
#include "platform/render/RenderSystem.h"
#include "targets/ComputerArcher.h"
#include "SettingsFolder.h"

namespace fw::test {
namespace {

using State = menus::TutorialState;

// The settings store reads and writes that folder.
void UseFolder(const std::filesystem::path& path) {
    UseSettingsIn(path);
}

// The engine lives in an inner block, so it is torn down before the settings are read again at the
// end. That order makes the last two checks about what reached the folder, not about what the
// running game still held in memory.
TEST(AutoplayTutorial, TheBotShootsTheThreeBoardsOfTheYardAndGoesOnToWilbur) {
    TempFolder folder;
    UseFolder(folder.path());
    // A fixed seed goes in before anything draws a random number, so the bot's run starts from the
    // same random state each time.
    Random::Seed(11);
    {
        Engine engine;
        engine.AddSystem(std::make_unique<RenderSystem>(std::make_unique<NullRenderBackend>(), 960, 540));
        Physics::Attach(engine);
        engine.AddSystem(std::make_unique<ScriptedInput>(engine.input()));
        engine.input().SetControlScheme(ControlScheme::Touch);
        game::BuildPersistentScene(engine);
        auto* bot = engine.CreateGameObject("AutoplayBot")->AddComponent<game::AutoplayBot>();

        // Every step the script takes, in order, until Wilbur's stage is under way.
        std::vector<State> steps;
        // Declared outside the lambda because the checks after the loop go on using the manager
        // that the last call found.
        core::LevelsManager* levels = nullptr;
        // Looks both managers up again on each call, and tests them for null first, since they may
        // not exist yet in early frames. An active stage is not enough: shooting must be enabled
        // as well.
        auto wilburPlays = [&] {
            levels = core::Singletons::levelsManager();
            core::GameManager* game = core::Singletons::gameManager();
            return levels && game && levels->loadedSceneName() == "Wilbur" && game->isStageActive() && game->isShootingEnabled();
        };
        // At most 18000 steps of 1/60 s, which is 300 s of game time. A bot that gets stuck ends
        // the loop this way and the assertion below reports how far it came.
        for (int frame = 0; frame < 60 * 300 && !wilburPlays(); ++frame) {
            engine.Step(1.0f / 60.0f);
            if (const auto* tutorial = engine.FindObjectOfType<menus::TutorialProcess>()) {
                // Records changes only: a state held for 200 frames gives one entry, but a state
                // entered again later would give a second one.
                if (steps.empty() || steps.back() != tutorial->state) steps.push_back(tutorial->state);
            }
        }
        ASSERT_TRUE(wilburPlays()) << "after " << bot->shots << " shots and " << bot->menusAnswered << " menus, "
                                   << steps.size() << " steps";
        std::printf("the bot through the tutorial: %d shots, %d menus answered, %.0f s of play\n", bot->shots,
                    bot->menusAnswered, double(engine.time().time));
        EXPECT_EQ(levels->stage, core::Stage::One);
        // These steps must all turn up; others may lie between them, since this looks only for
        // presence. The order is checked separately below.
        for (State s : {State::ShowingVideo, State::ShowingHitTheDeer, State::ShootingDeer, State::DeerKilled,
                        State::ShootingBoar, State::BoarKilled, State::ShootingGoat, State::GoatKilled}) {
            EXPECT_NE(std::find(steps.begin(), steps.end(), s), steps.end()) << "step " << int(s);
        }
        // Compares the enum values, so it relies on TutorialState listing its states in playing
        // order. Going back from BoarKilled to ShootingBoar would break the sort.
        EXPECT_TRUE(std::is_sorted(steps.begin(), steps.end())) << "the steps go one way";
        EXPECT_GE(bot->shots, 3);
        // Wilbur is there to duel: he shoots too.
        targets::ComputerArcher* wilbur = levels->opponent.get();
        ASSERT_NE(wilbur, nullptr);
        int wilburShots = 0;
        // The handler writes to wilburShots through a reference. The counter is declared first, so
        // it outlives the subscription.
        Subscription shot = wilbur->OnArcherShoot.Subscribe([&](shooting::ArrowControls*) { ++wilburShots; });
        // Waits up to 30 s of game time (1800 frames) and stops at the first shot.
        for (int frame = 0; frame < 60 * 30 && wilburShots == 0; ++frame) engine.Step(1.0f / 60.0f);
        EXPECT_GT(wilburShots, 0) << "state " << int(wilbur->state) << ", enabled " << wilbur->enabled()
                                  << ", active " << wilbur->gameObject().activeInHierarchy();
    }
    // What the run saved, read afresh.
    UseFolder(folder.path());
    EXPECT_TRUE(core::ConfigurationManager::Instance().hasShownTutorial());
    EXPECT_TRUE(core::ConfigurationManager::Instance().hasStartedToPlayWilbur());
    // The configuration is shared by the whole process, so it is dropped here before the temporary
    // folder goes away and another test begins.
    core::ConfigurationManager::Reset();
}

}  // namespace
}  // namespace fw::test
