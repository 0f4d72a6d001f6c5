// The duel as the program starts it, headless: straight into the level, the ended stages told line by
// line, and the program asked to end after a number of them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "../TempFolder.h"
#include "core/ConfigurationManager.h"
#include "core/GameManager.h"
#include "core/LevelsManager.h"
#include "core/Singletons.h"
#include "game/AutoplayBot.h"
#include "game/BoardTally.h"
#include "game/Duel.h"
#include "platform/Random.h"
#include "platform/GameObject.h"
#include "targets/Animal.h"
#include "targets/TargetEvent.h"
#include "game/StageReporter.h"
#include "platform/Engine.h"
#include "platform/null/NullRenderBackend.h"
#include "platform/render/RenderSystem.h"
#include "shooting/ArcherPlayer.h"
#include "shooting/ArrowControls.h"
#include "shooting/BowControls.h"
#include "targets/ArrowTarget.h"
#include "targets/ComputerArcher.h"
#include "SettingsFolder.h"

namespace fw::test {
namespace {

using core::Level;
using core::Stage;

class DuelRun : public ::testing::Test {
protected:
    void SetUp() override { UseFolder(folder.path()); }
    void TearDown() override { core::ConfigurationManager::Reset(); }
    static void UseFolder(const std::string& path) {
        UseSettingsIn(path);
    }
    std::unique_ptr<Engine> Start(game::DuelSetup setup, int width = 960, int height = 540) {
        auto engine = std::make_unique<Engine>();
        engine->AddSystem(std::make_unique<RenderSystem>(std::make_unique<NullRenderBackend>(), width, height));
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
    }, 30.0f));
    EXPECT_TRUE(engine->IsSceneLoaded("Wilbur"));
    EXPECT_EQ(core::Singletons::levelsManager()->stage, Stage::One);
    EXPECT_FALSE(game->GetTargets().empty());
    // A fresh data folder asks the first-time questions; the bot tapped its answers on their boards.
    const core::ConfigurationManager& config = core::ConfigurationManager::Instance();
    EXPECT_TRUE(config.askedHandedness());
    EXPECT_TRUE(config.isRightHanded());
    EXPECT_TRUE(config.hasShownFingerControlTip());
    EXPECT_EQ(engine->FindObjectOfType<game::AutoplayBot>()->menusAnswered, 2);
}

struct StageLine {
    std::string level, stage;
    int player = -1, opponent = -1;
    std::string outcome;
};

StageLine Parse(const std::string& line) {
    StageLine r;
    char level[32] = {}, stage[32] = {}, outcome[32] = {};
    if (std::sscanf(line.c_str(), "stage %31s %31[^:]: player %d, opponent %d, %31s", level, stage, &r.player,
                    &r.opponent, outcome) == 5) {
        r.level = level;
        r.stage = stage;
        r.outcome = outcome;
    }
    return r;
}

TEST_F(DuelRun, TheBotPlaysBothStagesAgainstWilburAndTheNextRunStartsAtStageTwo) {
    // Wilbur (accuracy 0.35) misses every shot in many runs; under this seed he scores in the second stage.
    // A change to how the game draws random numbers can move that: pick another seed where he scores.
    Random::Seed(2);
    game::BoardTally fates;
    {
        auto engine = Start({.level = Level::Wilbur, .stage = 0, .autoplay = true, .quitAfterStages = 2});
        ASSERT_TRUE(RunUntil(*engine, [&] {
            fates.Watch();
            return engine->device().quitRequested();
        }, 400.0f)) << lines.size() << " stages ended" << [&] {
            std::string out;
            for (const auto& t : core::Singletons::gameManager()->GetTargets()) {
                auto* a = dynamic_cast<targets::Animal*>(t.get());
                out += "\n  " + t->gameObject().name() + " at " + math::ToString(t->GetTargetPoint()) + " state " +
                       std::to_string(a ? int(a->state) : -1) + " hp " + std::to_string(a ? a->currentHitPoints : -1);
            }
            auto* bot = engine->FindObjectOfType<game::AutoplayBot>();
            out += "\n shots " + std::to_string(bot->shots) + " player at " + math::ToString(engine->Find("PlayerPosition")->transform().position());
            return out;
        }();
        auto* bot = engine->FindObjectOfType<game::AutoplayBot>();
        ASSERT_NE(bot, nullptr);
        EXPECT_GE(bot->menusAnswered, 1) << "the first stage's result menu, answered with Ok";
        std::printf("%d arrows by the bot, %.0f s of play\n", bot->shots, engine->time().time);
    }
    ASSERT_EQ(lines.size(), 2u);
    for (const std::string& l : lines) std::printf("%s\n", l.c_str());
    const StageLine one = Parse(lines[0]), two = Parse(lines[1]);
    EXPECT_EQ(one.level, "Wilbur");
    EXPECT_EQ(one.stage, "One");
    EXPECT_EQ(one.outcome, "won") << "the bot beats Wilbur's first stage, so the second is played";
    EXPECT_EQ(two.level, "Wilbur");
    EXPECT_EQ(two.stage, "Two");
    for (const StageLine& l : {one, two}) {
        EXPECT_GT(l.player, 0);
        EXPECT_EQ(l.outcome, l.player > l.opponent ? "won" : "lost") << "a tie goes to the opponent";
    }
    EXPECT_GT(one.opponent + two.opponent, 0) << "Wilbur scores too";
    // Every board of both stages was shot down; none ran off.
    EXPECT_EQ(fates.escaped(), 0);
    EXPECT_EQ(fates.destroyed(), fates.seen());
    EXPECT_GE(fates.seen(), 2);

    // Stage Two's unlocking is on disk: a fresh read of the folder has it, and the next run starts there.
    UseFolder(folder.path());
    EXPECT_TRUE(core::ConfigurationManager::Instance().GetIsUnlocked(Level::Wilbur, Stage::Two));
    lines.clear();
    auto engine = Start({.level = Level::Wilbur, .stage = 0, .autoplay = true});
    ASSERT_TRUE(RunUntil(*engine, [&] {
        core::GameManager* game = core::Singletons::gameManager();
        return game && game->isStageActive();
    }, 10.0f));
    EXPECT_EQ(core::Singletons::levelsManager()->stage, Stage::Two);
    GameObject* range = engine->Find("WilburRange");
    ASSERT_NE(range, nullptr);
    EXPECT_TRUE(range->transform().Find("Stage Two Targets")->gameObject().activeSelf());
}

// The bot's aim error is its skill. Aiming true, it hits every standing board within the bow's reach
// that it draws at, so each of those falls to it (or to Wilbur first); aiming wild, it misses them.
TEST_F(DuelRun, TheBotsAimErrorDecidesWhetherItMissesStandingBoards) {
    struct AimCase {
        float aimError;
        bool aimsTrue;
    };
    for (const AimCase c : {AimCase{0.0f, true}, AimCase{3.0f, false}}) {
        SCOPED_TRACE("aim error " + std::to_string(c.aimError));
        Random::Seed(3);
        TempFolder fresh;
        UseFolder(fresh.path());
        lines.clear();
        auto engine = Start({.level = Level::Wilbur, .stage = 1, .autoplay = true, .quitAfterStages = 1,
                             .botSkill = {.aimError = c.aimError}});
        ASSERT_TRUE(RunUntil(*engine, [&] {
            core::GameManager* game = core::Singletons::gameManager();
            return game && game->isStageActive() && !game->isPaused();
        }, 30.0f));
        shooting::ArcherPlayer* player = shooting::ArcherPlayer::instance();
        targets::ComputerArcher* wilbur = core::Singletons::gameManager()->opponent.get();
        auto* bot = engine->FindObjectOfType<game::AutoplayBot>();
        ASSERT_TRUE(player && wilbur && bot);

        // The standing boards the full draw reaches from the player's stand.
        const float fullDraw = shooting::BowControls::LaunchSpeed(core::LevelsManager::BowStrength(Level::Wilbur), 1.0f);
        std::vector<Ref<targets::ArrowTarget>> standing;
        for (const Ref<targets::ArrowTarget>& t : core::Singletons::gameManager()->GetTargets()) {
            auto* animal = dynamic_cast<targets::Animal*>(t.get());
            if (!animal || animal->pathAnimation()) continue;
            if (math::SqrMagnitude(t->ComputeShootDirection(player->transform().position(), fullDraw)) > 0.5f) {
                standing.push_back(t);
            }
        }
        ASSERT_GE(standing.size(), 4u);
        std::vector<targets::ArrowTarget*> standingAtStart;  // the boards' identities, compared only
        for (const Ref<targets::ArrowTarget>& t : standing) standingAtStart.push_back(t.get());
        auto isStanding = [&](targets::ArrowTarget* t) {
            return std::find(standing.begin(), standing.end(), Ref<targets::ArrowTarget>(t)) != standing.end();
        };

        int hits = 0, misses = 0;
        std::vector<targets::ArrowTarget*> killed;  // by either archer
        Subscriptions arrows;
        auto follow = [&](shooting::ArrowControls* arrow, bool byBot) {
            Ref<targets::ArrowTarget> aimedAt(byBot ? bot->target() : nullptr);
            if (byBot && !isStanding(aimedAt.get())) aimedAt = {};
            arrows += arrow->OnArrowEvent.Subscribe([&, arrow, aimedAt, byBot](shooting::ArrowControls*, shooting::ArrowEvent e) {
                using T = shooting::ArrowEvent::EType;
                if (e.type == T::KilledTarget) killed.push_back(arrow->GetTarget());
                if (!byBot || !aimedAt) return;
                auto* animal = dynamic_cast<targets::Animal*>(aimedAt.get());
                if ((e.type == T::KilledTarget || e.type == T::InjuredTarget) && arrow->GetTarget() == aimedAt.get()) ++hits;
                // A board Wilbur shot down under the arrow is no miss of the bot's.
                if ((e.type == T::HitScenery || e.type == T::FlewTooFar) && animal &&
                    animal->state == targets::Animal::State::Alive) {
                    ++misses;
                }
            });
        };
        Subscription botShots = player->OnArcherShoot.Subscribe([&](shooting::ArrowControls* a) { follow(a, true); });
        Subscription wilburShots = wilbur->OnArcherShoot.Subscribe([&](shooting::ArrowControls* a) { follow(a, false); });
        // A true aim plays the stage out; a wild one is judged on its first ten arrows.
        ASSERT_TRUE(RunUntil(*engine, [&] {
            return engine->device().quitRequested() || (!c.aimsTrue && bot->shots >= 10);
        }, 400.0f));
        std::printf("aim error %.1f m: %d hits, %d misses of standing boards in %d arrows\n", c.aimError, hits, misses,
                    bot->shots);
        if (c.aimsTrue) {
            EXPECT_EQ(lines.size(), 1u) << "the stage ended";
            EXPECT_EQ(misses, 0);
            EXPECT_GT(hits, 0);
            for (targets::ArrowTarget* t : standingAtStart) {
                EXPECT_NE(std::find(killed.begin(), killed.end(), t), killed.end()) << "a standing board left standing";
            }
        } else {
            EXPECT_GT(misses, hits) << "three metres off is more often beside a board than on it";
        }
    }
}

// The bot's fingers travel in the screen's own pixels: a small phone, a portrait one and the narrowest
// shape the game takes all see it end a stage as the default screen does.
TEST_F(DuelRun, TheBotEndsAStageOnEveryScreenShapeAndSize) {
    const std::pair<int, int> sizes[] = {{320, 180}, {540, 960}, {120, 360}};
    for (auto [width, height] : sizes) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        Random::Seed(7);
        TempFolder fresh;
        UseFolder(fresh.path());
        lines.clear();
        auto engine = Start({.level = Level::Wilbur, .stage = 1, .autoplay = true, .quitAfterStages = 1}, width, height);
        EXPECT_TRUE(RunUntil(*engine, [&] { return engine->device().quitRequested(); }, 400.0f));
        ASSERT_EQ(lines.size(), 1u);
        std::printf("%dx%d: %.0f s\n", width, height, engine->time().time);
        EXPECT_GT(Parse(lines[0]).player, 0);
    }
}

}  // namespace
}  // namespace fw::test
