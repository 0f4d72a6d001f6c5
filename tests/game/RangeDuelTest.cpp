// The bot plays both stages of every opponent's range as the program runs them headless: every board
// is shot down or runs off, both archers score in each stage, and each stage's line is told.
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
#include "platform/Engine.h"
#include "platform/Random.h"
#include "platform/null/NullRenderBackend.h"
#include "platform/render/RenderSystem.h"
#include "targets/ArrowTarget.h"
#include "targets/TargetEvent.h"

namespace fw::test {
namespace {

using core::Level;

class RangeDuel : public ::testing::TestWithParam<Level> {
protected:
    void SetUp() override {
        core::ConfigurationManager::Setup setup;
        setup.dataFolder = folder.path();
        setup.savePassword = "a test password, not the game's";
        core::ConfigurationManager::Reset(std::move(setup));
    }
    void TearDown() override { core::ConfigurationManager::Reset(); }

    TempFolder folder;
};

// The boards of the stages as their events told of them.
struct Fates {
    std::vector<Ref<targets::ArrowTarget>> watched;
    std::vector<Subscription> subscriptions;
    int gone = 0;  // destroyed or escaped, each once

    void Watch() {
        core::GameManager* game = core::Singletons::gameManager();
        if (!game) return;
        for (const Ref<targets::ArrowTarget>& t : game->GetTargets()) {
            if (!t || std::find(watched.begin(), watched.end(), t) != watched.end()) continue;
            watched.push_back(t);
            auto counted = std::make_shared<bool>(false);
            subscriptions.push_back(t->OnTargetEvent.Subscribe([this, counted](targets::ArrowTarget*, targets::TargetEvent e) {
                if (e.Type() == targets::TargetEvent::EType::Injured || *counted) return;
                *counted = true;
                ++gone;
            }));
        }
    }
};

TEST_P(RangeDuel, TheBotPlaysBothStagesAndBothArchersScore) {
    const std::string level(core::LevelName(GetParam()));
    Random::Seed(3);
    std::vector<std::string> lines;
    Fates fates;
    Engine engine;
    engine.AddSystem(std::make_unique<RenderSystem>(std::make_unique<NullRenderBackend>()));
    game::StartDuel(engine, {.level = GetParam(), .stage = 1, .autoplay = true, .quitAfterStages = 2,
                             .report = [&](const std::string& line) { lines.push_back(line); }});
    // Each stage runs a couple of minutes of game time; the bound is only against a stage that never ends.
    for (int frame = 0; frame < 60 * 60 * 10 && !engine.device().quitRequested(); ++frame) {
        fates.Watch();
        engine.Step(1.0f / 60.0f);
    }
    ASSERT_TRUE(engine.device().quitRequested()) << lines.size() << " stages ended in ten minutes of play";
    ASSERT_EQ(lines.size(), 2u);
    const std::string stages[2] = {"One", "Two"};
    for (size_t i = 0; i < 2; ++i) {
        std::printf("%s\n", lines[i].c_str());
        int player = -1, opponent = -1;
        char name[32] = {}, stage[32] = {};
        ASSERT_EQ(std::sscanf(lines[i].c_str(), "stage %31s %31[^:]: player %d, opponent %d", name, stage, &player, &opponent), 4) << lines[i];
        EXPECT_EQ(name, level);
        EXPECT_EQ(stage, stages[i]) << "the bot wins the first stage, so the second is played";
        EXPECT_GT(player, 0) << lines[i];
        EXPECT_GT(opponent, 0) << lines[i];
    }
    EXPECT_GE(fates.watched.size(), 16u) << "the boards of both stages";
    EXPECT_EQ(fates.gone, int(fates.watched.size())) << "every board was shot down or ran off";
}

INSTANTIATE_TEST_SUITE_P(Opponents, RangeDuel, ::testing::ValuesIn(core::kOpponentLevels),
                         [](const ::testing::TestParamInfo<Level>& param) { return std::string(core::LevelName(param.param)); });

}  // namespace
}  // namespace fw::test
