// Catapults throwing ducks over a small range of flat ground (and a pond): the cycle and its timing,
// the stage kept open while ducks are left, a duck's flight, its end on the ground, in the water or off
// the world, and the points a hit on a flying duck brings.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "TargetScene.h"
#include "game/CatapultTemplates.h"
#include "platform/physics/BoxCollider.h"
#include "shooting/ArrowControls.h"
#include "shooting/Ballistics.h"
#include "targets/Catapult.h"
#include "targets/CatapultDuck.h"

namespace fw::targets::test {
namespace {

using DuckState = CatapultDuck::CatapultDuckState;

class CatapultTest : public TargetScene {
protected:
    CatapultTest() { game::RegisterCatapultTemplates(engine); }

    // A flat box of ground (or water) whose top is at y = 0.
    void Ground(const char* tag, const Vector3& centre, const Vector3& size) {
        GameObject* g = engine.CreateGameObject(tag);
        g->SetTag(tag);
        g->transform().SetPosition(centre - Vector3(0.0f, 0.5f * size.y, 0.0f));
        g->AddComponent<BoxCollider>()->SetSize(size);
    }
    void Meadow() { Ground("Terrain", {0, 0, 40}, {300, 1, 300}); }

    // A catapult on the ground at x = -30, z = 30, throwing across the range towards +x.
    Catapult* MakeCatapult(int number, int ammo, const Vector3& at = {-30, 0, 30}) {
        GameObject* g = engine.Instantiate(game::kCatapultTemplate, at, math::Euler(0, 90, 0));
        auto* catapult = g->GetComponent<Catapult>();
        catapult->catapultNumber = number;
        catapult->duckAmmo = ammo;
        return catapult;
    }
    // Steps until the catapult's duck glides (at most a minute); null if none does.
    CatapultDuck* UntilGliding(Catapult* catapult) {
        for (int i = 0; i < 3600; ++i) {
            CatapultDuck* duck = catapult->catapultDuck.get();
            if (duck && duck->catapultDuckState == DuckState::Gliding) return duck;
            Step();
        }
        return nullptr;
    }
    // Every event of the duck, in order.
    void Record(CatapultDuck* duck) {
        events_.push_back(duck->OnTargetEvent.Subscribe(
            [this](ArrowTarget*, TargetEvent e) { events.push_back(e.Type()); }));
    }
    // Steps until the duck is gone; false if it is still there after the time.
    bool UntilGone(const Ref<CatapultDuck>& duck, float seconds = 20.0f) {
        for (int i = 0; i < int(seconds / kFrame) && duck; ++i) Step();
        Step();
        return !duck;
    }

    std::vector<TargetEvent::EType> events;
    std::vector<Subscription> events_;
};

// ---- the cycle ----------------------------------------------------------------------------------

TEST_F(CatapultTest, ThrowsExactlyItsAmmunitionAndTheStageEndsOnlyAfterTheLastDuckIsGone) {
    for (int ammo : {1, 2}) {
        SCOPED_TRACE("ammunition " + std::to_string(ammo));
        Meadow();
        Catapult* catapult = MakeCatapult(0, ammo);
        ActivateStage();
        std::set<int> thrown;
        bool openWithoutTargets = false;  // a frame between ducks: nothing to shoot, the stage still on
        int frames = 0;
        while (gameManager->isStageActive() && frames++ < int(120.0f / kFrame)) {
            if (CatapultDuck* duck = catapult->catapultDuck.get()) thrown.insert(duck->GetInstanceID());
            if (gameManager->GetTargets().empty() && catapult->HasMoreTargetsToSpawn()) openWithoutTargets = true;
            Step();
        }
        ASSERT_FALSE(gameManager->isStageActive()) << "the stage did not end";
        EXPECT_EQ(int(thrown.size()), ammo);
        EXPECT_EQ(catapult->state, Catapult::State::Finished);
        EXPECT_EQ(catapult->duckAmmo, 0);
        EXPECT_TRUE(openWithoutTargets);
        EXPECT_FALSE(catapult->projectile());
        // Ducks take half a minute or more: the first is thrown after 8.5 s and flies for about ten.
        EXPECT_GT(float(frames) * kFrame, 18.0f * float(ammo));
        engine.Destroy(&catapult->gameObject());
        gameManager->Unpause();
        Step();
    }
}

TEST_F(CatapultTest, TwoCatapultsStartCockingTwoAndFiveSecondsAfterTheSceneStartsAndThrowInThatOrder) {
    Meadow();
    Catapult* first = MakeCatapult(0, 1, {-30, 0, 25});
    Catapult* second = MakeCatapult(1, 1, {-30, 0, 40});
    std::optional<float> cocked[2], released[2];
    for (int i = 0; i < int(15.0f / kFrame); ++i) {
        Step();
        const float now = float(i + 1) * kFrame;
        Catapult* both[2] = {first, second};
        for (int c = 0; c < 2; ++c) {
            if (!cocked[c] && both[c]->state == Catapult::State::Cocking) cocked[c] = now;
            if (!released[c] && both[c]->state == Catapult::State::WaitingForDuckToFinish) released[c] = now;
        }
    }
    ASSERT_TRUE(cocked[0] && cocked[1]);
    EXPECT_NEAR(*cocked[0], 2.0f, 2.5f * kFrame);
    EXPECT_NEAR(*cocked[1], 5.0f, 2.5f * kFrame);
    // Cocking 5 s, the duck sits 1 s, and the arm strikes the stop a little over half a second later.
    ASSERT_TRUE(released[0] && released[1]);
    EXPECT_NEAR(*released[0] - *cocked[0], 6.0f + 0.545f, 0.05f);
    EXPECT_NEAR(*released[1] - *released[0], 3.0f, 0.05f);
}

TEST_F(CatapultTest, PausingStopsTheClockAndTheArmAndResumingGoesOnWhereItStopped) {
    Meadow();
    Catapult* catapult = MakeCatapult(0, 1);
    StepSeconds(1.0f);
    gameManager->Pause();
    StepSeconds(3.0f);
    EXPECT_EQ(catapult->state, Catapult::State::Idle) << "the idle clock ran on while paused";
    gameManager->Unpause();
    StepSeconds(3.5f);  // cocking for 2.5 s of its 5
    ASSERT_EQ(catapult->state, Catapult::State::Cocking);
    Transform& arm = catapult->armTransform->transform();
    const Quaternion halfway = arm.localRotation();
    gameManager->Pause();
    StepSeconds(2.0f);
    EXPECT_LT(math::Angle(arm.localRotation(), halfway), 0.01f);
    gameManager->Unpause();
    StepSeconds(2.6f);
    EXPECT_EQ(catapult->state, Catapult::State::Loading);
    // Cocked: 65° back from rest.
    EXPECT_NEAR(math::Angle(arm.localRotation(), catapult->startLocalRotation), Catapult::kCockingAngle, 0.5f);
}

TEST_F(CatapultTest, ADockedDuckCannotBeHitOrChosenAndAnEventFromAnotherTargetIsIgnored) {
    Meadow();
    Catapult* catapult = MakeCatapult(0, 2);
    for (int i = 0; i < 3600 && catapult->state != Catapult::State::Loading; ++i) Step();
    CatapultDuck* duck = catapult->catapultDuck.get();
    ASSERT_TRUE(duck);
    Step();  // the duck has started and joined the stage
    EXPECT_EQ(duck->catapultDuckState, DuckState::Docked);
    EXPECT_FALSE(duck->IsReady());
    EXPECT_EQ(duck->gameObject().transform().parent(), &catapult->armTransform->transform());
    TestArcher* archer = MakeArcher({0, 1.5f, 0}, true);
    int score = -1;
    EXPECT_FALSE(duck->OnDirectArrowHit(HitAt(duck->transform().position()), 60.0f, {0, 0, 1}, archer, score));
    EXPECT_EQ(score, 0);
    EXPECT_EQ(archer->stageScore, 0);

    LogCapture log;
    AnimalFlipBoardTarget* board = MakeBoard("Target_Boar", {0, 0, 20});
    catapult->OnTargetEvent(board, TargetEvent(TargetEvent::EType::Destroyed));
    EXPECT_EQ(log.Count(LogLevel::Warning, "Catapult got invalid target event"), 1);
    EXPECT_EQ(catapult->state, Catapult::State::Loading);
    EXPECT_EQ(catapult->catapultDuck.get(), duck);
}

// ---- the flight -----------------------------------------------------------------------------------

struct ReleaseCase {
    const char* name;
    float elevation;  // degrees of the duck's -x above level
};

class DuckFlight : public CatapultTest, public ::testing::WithParamInterface<ReleaseCase> {};

TEST_P(DuckFlight, AReleasedDuckGlidesAlongItsMinusXFasterAcrossAndSlowerUpThenSinksAtItsGlidingGravity) {
    const ReleaseCase& c = GetParam();
    const float e = c.elevation * math::kDeg2Rad;
    const Vector3 heading(std::cos(e), std::sin(e), 0.0f);
    const Vector3 start(0, 20, 30);
    GameObject* g = engine.Instantiate(game::kCatapultDuckTemplate, start,
                                       math::LookRotation(heading, math::kUp) * math::AngleAxis(90.0f, math::kUp));
    auto* duck = g->GetComponent<CatapultDuck>();
    ASSERT_NEAR(math::Dot(-duck->transform().right(), heading), 1.0f, 1e-4f);
    duck->OnLoaded();
    Step();
    duck->Release();
    EXPECT_TRUE(duck->IsReady());
    EXPECT_NEAR(duck->horizontalVelocity.x, 1.2f * 10.0f * std::cos(e), 1e-3f);
    EXPECT_NEAR(duck->verticalSpeed, 10.0f * std::sin(e) / 1.9f, 1e-3f);
    const float t = 2.0f;
    StepSeconds(t);
    const Vector3 p = duck->transform().position();
    EXPECT_NEAR(p.x - start.x, 12.0f * std::cos(e) * t, 0.05f);
    EXPECT_NEAR(p.z, start.z, 1e-3f);
    const float v0 = 10.0f * std::sin(e) / 1.9f;
    EXPECT_NEAR(p.y - start.y, v0 * t - 0.5f * 0.6f * t * t, 0.05f);
    // By now it heads the way it flies.
    const Vector3 velocity = duck->GetSmoothedVelocity();
    EXPECT_LT(math::Angle(-duck->transform().right(), velocity), 3.0f);
    // Fast enough for the highest speed bonus.
    EXPECT_EQ(duck->ComputeSpeedBonusFactor(), 4);
}

INSTANTIATE_TEST_SUITE_P(Releases, DuckFlight,
                         ::testing::Values(ReleaseCase{"Level", 0.0f}, ReleaseCase{"Lofted", 30.0f}),
                         [](const auto& param) { return std::string(param.param.name); });

// ---- the end of a duck ----------------------------------------------------------------------------

struct LandingCase {
    const char* name;
    const char* ground;  // the tag of what lies under the flight; null: nothing
    bool killed;         // shot down while gliding
    std::vector<TargetEvent::EType> events;
    bool splashes;
};

class DuckLanding : public CatapultTest, public ::testing::WithParamInterface<LandingCase> {};

TEST_P(DuckLanding, EndsWhereItComesDown) {
    const LandingCase& c = GetParam();
    if (c.ground) Ground(c.ground, {0, 0, 40}, {300, 1, 300});
    Catapult* catapult = MakeCatapult(0, 2);
    CatapultDuck* duck = UntilGliding(catapult);
    ASSERT_TRUE(duck);
    Record(duck);
    Ref<CatapultDuck> ref(duck);
    StepSeconds(1.0f);
    LogCapture log;
    if (c.killed) {
        TestArcher* archer = MakeArcher({0, 1.5f, 0}, false);
        int score = 0;
        ASSERT_TRUE(duck->OnDirectArrowHit(HitAt(duck->transform().position()), 60.0f, {0, 0, 1}, archer, score));
        EXPECT_EQ(duck->catapultDuckState, DuckState::Corkscrewing);
        EXPECT_EQ(duck->state, Animal::State::Alive);  // it still falls
        EXPECT_FALSE(duck->IsReady());
        EXPECT_TRUE(duck->KeepWatching(5.0f));
        // A second arrow in the falling duck brings nothing.
        int again = -1;
        EXPECT_FALSE(duck->OnDirectArrowHit(HitAt(duck->transform().position()), 60.0f, {0, 0, 1}, archer, again));
        EXPECT_EQ(again, 0);
    }
    const Vector3 before = duck->transform().position();
    ASSERT_TRUE(UntilGone(ref, c.killed ? 3.0f : 20.0f)) << "the duck did not end";
    EXPECT_EQ(events, c.events);
    // The catapult heard the first end only, and waits for its next throw.
    EXPECT_EQ(log.Count("Catapult got invalid target event"), 0);
    EXPECT_EQ(catapult->state, Catapult::State::Idle);
    EXPECT_NEAR(catapult->targetStateTime, Catapult::kNextWait, 1e-6f);
    EXPECT_TRUE(gameManager->GetTargets().empty());
    GameObject* splash = CatapultDuck::sWaterSplashObject.get();
    ASSERT_TRUE(splash);
    EXPECT_EQ(splash->activeSelf(), c.splashes);
    if (c.splashes) {
        EXPECT_NEAR(splash->transform().position().y, 0.0f, 0.05f);
        // Where it came down: ahead of where it was, on its way.
        EXPECT_GT(splash->transform().position().x, before.x - 0.5f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Grounds, DuckLanding,
    ::testing::Values(
        // Shot down is the whole story: a killed duck has not also got away.
        LandingCase{"KilledOverTheMeadow", "Terrain", true, {TargetEvent::EType::Destroyed}, false},
        LandingCase{"KilledOverThePond", "Water", true, {TargetEvent::EType::Destroyed}, true},
        LandingCase{"KilledOffTheRange", nullptr, true, {TargetEvent::EType::Destroyed}, false},
        LandingCase{"GlidesOntoTheMeadow", "Terrain", false, {TargetEvent::EType::Escaped}, false},
        LandingCase{"GlidesIntoThePond", "Water", false, {TargetEvent::EType::Escaped}, true},
        LandingCase{"LeavesTheRange", nullptr, false, {TargetEvent::EType::Escaped}, false}),
    [](const auto& param) { return std::string(param.param.name); });

// ---- scoring ----------------------------------------------------------------------------------------

struct ShooterCase {
    const char* name;
    bool isPlayer;
};

class FlyingDuckHit : public CatapultTest, public ::testing::WithParamInterface<ShooterCase> {};

// A real arrow led onto the duck in flight from 30 m away: the kill, the distance band's bonus and the
// full speed bonus, on the archer's score at once and on the bar once the texts arrive.
TEST_P(FlyingDuckHit, ScoresTheKillWithTheDistanceAndTheFullSpeedBonus) {
    const ShooterCase& c = GetParam();
    Meadow();
    Catapult* catapult = MakeCatapult(0, 1, {-30, 0, 20});
    ActivateStage();
    CatapultDuck* duck = UntilGliding(catapult);
    ASSERT_TRUE(duck);
    Ref<CatapultDuck> ref(duck);
    StepSeconds(0.5f);
    // The archer stands 30 m short of the duck's line, square to it.
    const Vector3 duckAt = duck->transform().position();
    TestArcher* archer = MakeArcher({duckAt.x + 8.0f, 1.5f, duckAt.z - 30.0f}, c.isPlayer);
    archer->arrowTemplate = c.isPlayer ? "AllyArrow" : "OpponentArrow";
    archer->LoadArrow();
    shooting::ArrowControls* arrow = archer->loadedArrowControls.get();
    ASSERT_TRUE(arrow);
    const float speed = 60.0f;
    const Vector3 from = archer->transform().position();
    const Vector3 d = duck->ComputeShootDirection(from, speed);
    ASSERT_GT(math::SqrMagnitude(d), 0.5f);
    // As the opponent does: the tip at the point the direction was found for.
    arrow->transform().SetPositionAndRotation(from - d * arrow->length, math::LookRotation(d, math::kUp));
    arrow->Shoot(speed, std::nullopt, std::nullopt, 60.0f, 0.0f);
    archer->OnShoot();
    const int factor = duck->ComputeSpeedBonusFactor();
    EXPECT_EQ(factor, 4);
    for (int i = 0; i < 120 && duck->catapultDuckState == DuckState::Gliding; ++i) Step();
    ASSERT_EQ(duck->catapultDuckState, DuckState::Corkscrewing) << "the led arrow missed the duck";
    // 38 hit points and a kill bonus of 8, times 1.4; from 30 m the second distance band.
    const int base = int(1.4f * float(38 + 8));
    const int expected = base + ArrowTarget::ComputeDistanceBonusScore(2, base) + ArrowTarget::ComputeSpeedBonusScore(4, base);
    EXPECT_EQ(base, 64);
    EXPECT_EQ(archer->stageScore, expected);
    // The texts carry the same points into the bar: base, distance bonus, speed bonus.
    ASSERT_TRUE(UntilGone(ref, 5.0f));
    StepSeconds(6.0f);
    const std::vector<int>& adds = c.isPlayer ? bar->allyAdds : bar->opponentAdds;
    EXPECT_EQ(adds, (std::vector<int>{base, ArrowTarget::ComputeDistanceBonusScore(2, base), base}));
}

INSTANTIATE_TEST_SUITE_P(Shooters, FlyingDuckHit,
                         ::testing::Values(ShooterCase{"Player", true}, ShooterCase{"Opponent", false}),
                         [](const auto& param) { return std::string(param.param.name); });

// The computer opponent alone with a catapult, with a perfect hand: it waits for each duck to fly,
// leads it (without a lead an arrow would pass metres behind) and brings it down; the stage ends with
// the last duck.
TEST_F(CatapultTest, TheOpponentShootsOnlyAtFlyingDucksLeadingThemAndTheStageEndsWithTheLastDuck) {
    MakePortrait(engine);
    Meadow();
    ComputerArcher* opponent = MakeOpponent({-4, 1.5f, 8});
    levels->level = core::Level::Leonard;
    opponent->InitializeLevel();
    Random::Seed(3);
    Catapult* catapult = MakeCatapult(0, 3, {-28, 0, 34});
    ActivateStage();
    opponent->accuracy = 1.0f;  // a miss would be the lead's
    int kills = 0, frames = 0;
    std::set<int> seen;
    std::vector<Subscription> listening;
    Ref<shooting::ArrowControls> flying;
    std::vector<float> closest;  // of each shot to its duck, metres
    Subscription shots = opponent->OnArcherShoot.Subscribe([&](shooting::ArrowControls* arrow) {
        flying = arrow;
        closest.push_back(1e9f);
    });
    while (gameManager->isStageActive() && frames++ < int(150.0f / kFrame)) {
        CatapultDuck* duck = catapult->catapultDuck.get();
        if (duck && seen.insert(duck->GetInstanceID()).second) {
            listening.push_back(duck->OnTargetEvent.Subscribe([&kills](ArrowTarget*, TargetEvent e) {
                if (e.Type() == TargetEvent::EType::Destroyed) ++kills;
            }));
        }
        if (shooting::ArrowControls* arrow = flying.get(); arrow && duck) {
            const Vector3 tip = arrow->transform().position() + arrow->transform().forward() * arrow->length;
            closest.back() = std::min(closest.back(), math::Distance(tip, duck->transform().position()));
        }
        // Never aimed at a duck that rides the arm.
        if (ArrowTarget* aim = opponent->arrowTarget.get(); aim && opponent->state == ComputerArcher::State::DRAWING_BOW) {
            auto* aimed = dynamic_cast<CatapultDuck*>(aim);
            ASSERT_TRUE(aimed && aimed->catapultDuckState != DuckState::Docked);
        }
        Step();
    }
    ASSERT_FALSE(gameManager->isStageActive()) << "the stage did not end";
    EXPECT_EQ(seen.size(), 3u);
    ASSERT_FALSE(closest.empty());
    for (float d : closest) EXPECT_LT(d, 0.5f);
    EXPECT_GE(kills, 2);
    EXPECT_GT(opponent->stageScore, 0);
}

}  // namespace
}  // namespace fw::targets::test
