// The bot plays both stages of every opponent's range as the program runs them headless: every board
// is shot down or runs off, every duck of the stage's catapults is thrown and is shot down or lands, both
// archers score in each stage, and each stage's line is told.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "../TempFolder.h"
#include "core/ConfigurationManager.h"
#include "core/GameManager.h"
#include "core/Singletons.h"
#include "game/Duel.h"
#include "game/RangeLayout.h"
#include "game/RangeScene.h"
#include "platform/Engine.h"
#include "platform/Random.h"
#include "platform/null/NullRenderBackend.h"
#include "platform/render/RenderSystem.h"
#include "targets/ArrowTarget.h"
#include "targets/CatapultDuck.h"
#include "targets/TargetEvent.h"
#include "SettingsFolder.h"

namespace fw::test {
namespace {

using core::Level;

class RangeDuel : public ::testing::TestWithParam<Level> {
protected:
    void SetUp() override {
        UseSettingsIn(folder.path());
    }
    void TearDown() override { core::ConfigurationManager::Reset(); }

    TempFolder folder;
};

// The boards of the stages as their events told of them.
struct Fates {
    std::vector<Ref<targets::ArrowTarget>> watched;
    std::vector<Subscription> subscriptions;
    int gone = 0;  // destroyed or escaped, each once
    int ducks = 0, ducksShot = 0;

    void Watch() {
        core::GameManager* game = core::Singletons::gameManager();
        if (!game) return;
        for (const Ref<targets::ArrowTarget>& t : game->GetTargets()) {
            if (!t || std::find(watched.begin(), watched.end(), t) != watched.end()) continue;
            watched.push_back(t);
            auto counted = std::make_shared<bool>(false);
            const bool duck = dynamic_cast<const targets::CatapultDuck*>(t.get()) != nullptr;
            ducks += duck ? 1 : 0;
            subscriptions.push_back(t->OnTargetEvent.Subscribe([this, counted, duck](targets::ArrowTarget*, targets::TargetEvent e) {
                if (e.Type() == targets::TargetEvent::EType::Injured || *counted) return;
                *counted = true;
                ++gone;
                ducksShot += duck && e.Type() == targets::TargetEvent::EType::Destroyed ? 1 : 0;
            }));
        }
    }
};

TEST_P(RangeDuel, TheBotPlaysBothStagesAndBothArchersScore) {
    const std::string level(core::LevelName(GetParam()));
    const std::string stages[2] = {"One", "Two"};
    // Each stage from its start, as `--stage N --quit-after-stages 1` plays it: the bot need not beat
    // the opponent's first stage to play his second.
    for (int stage = 1; stage <= 2; ++stage) {
        SCOPED_TRACE("stage " + std::to_string(stage));
        Random::Seed(7);
        std::vector<std::string> lines;
        Fates fates;
        Engine engine;
        engine.AddSystem(std::make_unique<RenderSystem>(std::make_unique<NullRenderBackend>()));
        game::StartDuel(engine, {.level = GetParam(), .stage = stage, .autoplay = true, .quitAfterStages = 1,
                                 .report = [&](const std::string& line) { lines.push_back(line); }});
        // A stage runs a couple of minutes of game time; the bound is only against a stage that never ends.
        for (int frame = 0; frame < 60 * 60 * 8 && !engine.device().quitRequested(); ++frame) {
            fates.Watch();
            engine.Step(1.0f / 60.0f);
        }
        ASSERT_TRUE(engine.device().quitRequested()) << "the stage has not ended in eight minutes of play";
        ASSERT_EQ(lines.size(), 1u);
        std::printf("%s\n", lines[0].c_str());
        int player = -1, opponent = -1;
        char name[32] = {}, stageName[32] = {};
        ASSERT_EQ(std::sscanf(lines[0].c_str(), "stage %31s %31[^:]: player %d, opponent %d", name, stageName, &player, &opponent), 4)
            << lines[0];
        EXPECT_EQ(name, level);
        EXPECT_EQ(stageName, stages[stage - 1]);
        EXPECT_GT(player, 0) << lines[0];
        EXPECT_GT(opponent, 0) << lines[0];
        EXPECT_GE(fates.watched.size(), 8u) << "the stage's boards";
        EXPECT_EQ(fates.gone, int(fates.watched.size())) << "every board was shot down or ran off";
        int ammo = 0;
        for (const game::CatapultPlacement& c : game::LoadRangeLayout(engine, level).catapults) ammo += c.stage == stage ? c.ammo : 0;
        EXPECT_EQ(fates.ducks, ammo) << "every duck of the stage's catapults was thrown";
        // Which archer brings ducks down, and how many, is the luck of the duel (AutoplayDucksTest has
        // the bot alone with them).
        if (ammo > 0) std::printf("%d ducks thrown, %d shot down\n", fates.ducks, fates.ducksShot);
    }
}

INSTANTIATE_TEST_SUITE_P(Opponents, RangeDuel, ::testing::ValuesIn(core::kOpponentLevels),
                         [](const ::testing::TestParamInfo<Level>& param) { return std::string(core::LevelName(param.param)); });

}  // namespace
}  // namespace fw::test
