/*
 * Follows animal targets from waiting through being hit to dying, dead or escaped, with the
 * scores, events, sounds and movement that go with it. Boards are built standing or on a path
 * animation, and hits go straight into OnDirectArrowHit, so no arrow has to fly. The speed passed
 * in decides the damage, and stepping the engine then plays out the flip and the path. Path
 * animals wait until ActivateStage is called. Tests that check events subscribe through Record
 * before the hits or steps that should raise them.
 */
#include "targets/Animal.h"

#include <gtest/gtest.h>

#include "TargetScene.h"
#include "core/SoundSource.h"
#include "platform/physics/Collider.h"
#include "platform/Animation.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "targets/AnimalFlipBoardTarget.h"

namespace fw::targets::test {
namespace {

// All recorded targets write into the one events list, so a test that records several in turn has
// to clear it between them. The subscriptions are kept in subs for as long as the fixture lives.
class AnimalTest : public TargetScene {
protected:
    // The name picks the kind from the catalogue. The frame stepped here lets the board take on
    // its hit points, multiplier and size, so a test that overrides them must do so after this
    // call.
    AnimalFlipBoardTarget* Standing(const std::string& name, const Vector3& at = {0, 0, 10}) {
        AnimalFlipBoardTarget* board = MakeBoard(name, at);
        Step();
        return board;
    }
    // A board carried by a path animation on its root through the points, one second apart.
    AnimalFlipBoardTarget* OnPath(const std::string& name, std::vector<Vector3> points, WrapMode wrap = WrapMode::Once) {
        auto clip = std::make_shared<AnimationClip>();
        clip->name = "Run";
        clip->wrapMode = wrap;
        // Keys lie one second apart, so n points last n − 1 seconds: three points make a path of
        // two seconds. The list must not be empty, as points[0] also places the board.
        clip->length = float(points.size() - 1);
        AnimationClip::Track track;  // the root itself
        for (size_t i = 0; i < points.size(); ++i) track.keys.push_back({float(i), points[i], math::kIdentity});
        clip->tracks.push_back(std::move(track));
        AnimalFlipBoardTarget* board = MakeBoard(name, points[0], AnimalFlipBoardTarget::Axis::x, clip);
        Step();
        // Puts the animal back to the start of its path, where it waits in state None until the
        // stage is active.
        board->Reset();
        return board;
    }
    std::vector<TargetEvent::EType> Record(ArrowTarget* t) {
        subs.push_back(t->OnTargetEvent.Subscribe([this](ArrowTarget*, TargetEvent e) { events.push_back(e.Type()); }));
        return events;
    }
    std::vector<TargetEvent::EType> events;
    std::vector<Subscription> subs;
};

TEST_F(AnimalTest, TheGoatScoresFortyThenThirtyOne) {
    AnimalFlipBoardTarget* goat = Standing("Target_Goat_2");
    ASSERT_EQ(goat->hitPoints, 40);
    ASSERT_FLOAT_EQ(goat->scoreMultiplier, 1.5f);
    int score = 0;
    // The speed is truncated before the multiplier is applied: 27.9 counts as 27, which leaves 13
    // of 40 and scores trunc(40.5) = 40. Multiplying 27.9 first would give 41.
    EXPECT_FALSE(goat->OnDirectArrowHit(HitAt({0, 1, 10}), 27.9f, {0, 0, 1}, nullptr, score));
    EXPECT_EQ(score, 40);
    EXPECT_EQ(goat->currentHitPoints, 13);
    EXPECT_TRUE(goat->OnDirectArrowHit(HitAt({0, 1, 10}), 30.0f, {0, 0, 1}, nullptr, score));
    EXPECT_EQ(score, 31);  // trunc(1.5 × (13 + 8))
    EXPECT_EQ(goat->currentHitPoints, 0);
    EXPECT_EQ(goat->state, Animal::State::Dying);
}

TEST_F(AnimalTest, TheDamageRuleCountsOnlyThePointsLeftAndAddsAFifthOnAKill) {
    // The score is trunc(multiplier × damage), where damage is at most the points left. A kill
    // adds a fifth of the kind's full hit points before multiplying, so the boar with 12 left
    // still gets 40 / 5 = 8.
    struct Case {
        const char* name;
        int hitPointsLeft;
        float speed;
        int score;
        bool killed;
        int left;
    } const cases[] = {
        {"Target_Boar", 40, 25.9f, 25, false, 15},        // a plain hit, truncated
        {"Target_Boar", 40, 40.0f, 48, true, 0},          // exactly the points left: 40 + 8
        {"Target_Boar", 12, 80.0f, 20, true, 0},          // overkill: 12 left + 8
        {"Target_Hase", 20, 50.0f, 36, true, 0},          // trunc(1.5 × (20 + 4))
        {"Target_Deer_A", 90, 89.5f, 89, false, 1},
        {"Target_Bigbear", 1000, 60.0f, 51, false, 940},  // trunc(0.85 × 60)
        {"Target_Duck", 38, 70.0f, 64, true, 0},          // trunc(1.4 × (38 + 8))
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(c.speed));
        AnimalFlipBoardTarget* board = Standing(c.name);
        // Set after the board has started, so the catalogue's full value does not replace it.
        board->currentHitPoints = c.hitPointsLeft;
        // A value no hit can give, so a call that left the score unwritten would fail.
        int score = -1;
        EXPECT_EQ(board->OnDirectArrowHit(HitAt({0, 1, 10}), c.speed, {0, 0, 1}, nullptr, score), c.killed);
        EXPECT_EQ(score, c.score);
        EXPECT_EQ(board->currentHitPoints, c.left);
    }
}

TEST_F(AnimalTest, AHitCreditsTheArcherAndRaisesInjuredOnlyWhenItDoesNotKill) {
    TestArcher* archer = MakeArcher({0, 0, 0}, true);
    AnimalFlipBoardTarget* boar = Standing("Target_Boar");
    Record(boar);
    ActivateStage();
    int score = 0;
    boar->OnDirectArrowHit(HitAt({0, 1, 10}), 10.0f, {0, 0, 1}, archer, score);
    EXPECT_EQ(archer->stageScore, 10);  // near and still: no bonus
    EXPECT_EQ(events, (std::vector<TargetEvent::EType>{TargetEvent::EType::Injured}));
    // The first hit left 30 of 40 points, so speed 50 counts as 30, plus 8 for the kill.
    boar->OnDirectArrowHit(HitAt({0, 1, 10}), 50.0f, {0, 0, 1}, archer, score);
    EXPECT_EQ(archer->stageScore, 10 + 38);
    EXPECT_EQ(events.size(), 1u);  // the kill raises Destroyed later, when the flip ends
}

TEST_F(AnimalTest, TheFoxIsSpecialAndItsMultiplierDependsOnTheLevel) {
    struct Case {
        core::Level level;
        float multiplier;
    } const cases[] = {{core::Level::Wilbur, 4.0f},  {core::Level::Bjorn, 4.0f},   {core::Level::Fitzroy, 4.0f},
                       {core::Level::Albert, 4.5f},  {core::Level::Leonard, 6.5f}, {core::Level::Tutorial, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(core::LevelName(c.level)));
        // Has to be set before the fox is created, because the multiplier is taken from the level
        // when the board starts.
        levels->level = c.level;
        AnimalFlipBoardTarget* fox = Standing("Target_Fox_1");
        EXPECT_TRUE(fox->IsSpecialAnimal);
        EXPECT_FLOAT_EQ(fox->scoreMultiplier, c.multiplier);
        EXPECT_EQ(fox->size, AnimalFlipBoardTarget::Size::Small);
        int score = 0;
        fox->OnDirectArrowHit(HitAt({0, 1, 10}), 10.0f, {0, 0, 1}, nullptr, score);
        // The expected score holds no kill bonus: 4.5 × 10 = 45 for Albert and 6.5 × 10 = 65 for
        // Leonard.
        EXPECT_EQ(score, int(c.multiplier * 10.0f));
    }
}

TEST_F(AnimalTest, TheCatalogueSetsKindsByNameAndAnUnknownNameKeepsTheScenesValues) {
    AnimalFlipBoardTarget* bear = Standing("Target_Bigbear");
    EXPECT_EQ(bear->hitPoints, 1000);
    EXPECT_FLOAT_EQ(bear->GetEndViewDistance(), 16.0f);
    EXPECT_EQ(bear->size, AnimalFlipBoardTarget::Size::Medium);
    // Started after the bear is made, so the error counted below comes from the scarecrow.
    LogCapture log;
    AnimalFlipBoardTarget* odd = Standing("Scarecrow");
    EXPECT_EQ(log.Count(LogLevel::Error, "Unknown animal: Scarecrow"), 1);
    EXPECT_EQ(odd->hitPoints, 0);
    EXPECT_FLOAT_EQ(odd->scoreMultiplier, 1.0f);
    // Kinds are matched by the start of the name, which lets numbered variants such as
    // Target_Deer_B2 or Target_Goat_2 share one entry.
    EXPECT_EQ(Animal::FindKind("Target_Deer_B2")->prefix, "Target_Deer_B");
}

TEST_F(AnimalTest, OnlyThePlayersHitsVibrateAndOnlyATenthOfASecondLater) {
    core::ConfigurationManager::Instance().SetVibrate(true);
    TestArcher* playerArcher = MakeArcher({0, 0, 0}, true);
    TestArcher* opponentArcher = MakeArcher({5, 0, 0}, false);
    // With 1000 hit points the bear outlives all three hits; a dead animal would ignore the later
    // ones and prove nothing about vibration.
    AnimalFlipBoardTarget* bear = Standing("Target_Bigbear");
    int score = 0;
    bear->OnDirectArrowHit(HitAt({0, 1, 10}), 10.0f, {0, 0, 1}, opponentArcher, score);
    // Waits well past the delay, so the count of 0 means no vibration was started, not that one is
    // still to come.
    StepSeconds(0.5f);
    EXPECT_EQ(engine.device().vibrationCount(), 0);
    bear->OnDirectArrowHit(HitAt({0, 1, 10}), 10.0f, {0, 0, 1}, playerArcher, score);
    // Four steps stay short of the tenth of a second, and the three after them pass it.
    Step(4);
    EXPECT_EQ(engine.device().vibrationCount(), 0);
    Step(3);
    EXPECT_EQ(engine.device().vibrationCount(), 1);
    core::ConfigurationManager::Instance().SetVibrate(false);
    bear->OnDirectArrowHit(HitAt({0, 1, 10}), 10.0f, {0, 0, 1}, playerArcher, score);
    StepSeconds(0.5f);
    EXPECT_EQ(engine.device().vibrationCount(), 1);
}

TEST_F(AnimalTest, BoardsFlipWithTheThumpOfTheirSizeThenCountAsDestroyed) {
    struct Case {
        const char* name;
        const char* clip;
        float duration;
    } const cases[] = {{"Target_Hase", "Sounds/thump SMALL", 0.9f},
                       {"Target_Boar", "Sounds/thump MED", 0.9f},
                       {"Target_Mse", "Sounds/thump MED", 0.9f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AnimalFlipBoardTarget* board = Standing(c.name);
        ActivateStage();
        // Drops the events of the previous case, since the list is shared.
        events.clear();
        Record(board);
        auto* thump = board->flapAndThumpSound.get();
        ASSERT_NE(thump, nullptr);
        EXPECT_EQ(thump->gameObject().name(), "Thumpsound");
        EXPECT_EQ(thump->GetComponent<AudioSource>()->clip()->name(), c.clip);
        int score = 0;
        // Speed 500 is far above the hit points of these kinds, so one hit kills.
        ASSERT_TRUE(board->OnDirectArrowHit(HitAt({0, 1, 10}), 500.0f, {0, 0, 1}, nullptr, score));
        EXPECT_TRUE(board->KeepWatching(5.0f));  // dying: watched whatever the time
        // Stops 0.05 seconds before the end of the flip; the next step goes 0.05 beyond it, which
        // pins the duration from both sides.
        StepSeconds(c.duration - 0.05f);
        EXPECT_EQ(board->state, Animal::State::Dying);
        StepSeconds(0.1f);
        EXPECT_EQ(board->state, Animal::State::Dead);
        EXPECT_EQ(events, (std::vector<TargetEvent::EType>{TargetEvent::EType::Destroyed}));
        // A destroyed animal also leaves the game manager's list of targets.
        for (auto& t : gameManager->GetTargets()) EXPECT_NE(t.get(), board);
        // Once dead, the time since the hit decides again: 0.4 seconds is still watched and 0.6 is
        // not.
        EXPECT_FALSE(board->KeepWatching(0.6f));
        EXPECT_TRUE(board->KeepWatching(0.4f));
        // Flipped a quarter turn about x, away from an arrow flying level.
        EXPECT_NEAR(math::Angle(board->transform().localRotation(), math::AngleAxis(-90.0f, math::kRight)), 0.0f,
                    0.1f);
        board->Reset();
        EXPECT_NEAR(math::Angle(board->transform().localRotation(), math::kIdentity), 0.0f, 1e-3f);
    }
}

TEST_F(AnimalTest, ALargeBoardFlipsInOneSecond) {
    // Uses MakeBoard without the frame that Standing steps, and sets the size by hand, as the
    // boar's own entry gives it a different one.
    AnimalFlipBoardTarget* board = MakeBoard("Target_Boar", {0, 0, 10});
    board->size = AnimalFlipBoardTarget::Size::Large;
    EXPECT_FLOAT_EQ(board->flipDuration(), 1.0f);
    // The size is used as an index, so clipNames must keep the order of the Size enum.
    EXPECT_STREQ(AnimalFlipBoardTarget::clipNames[size_t(board->size)], "BIG");
}

TEST_F(AnimalTest, TheFlipTurnsByAxisAndBySideOfTheHit) {
    using Axis = AnimalFlipBoardTarget::Axis;
    // In each pair the falling arrow, with a negative y, turns the board the opposite way to the
    // level or rising one. For a level arrow, axis y turns by +90 where z turns by −90.
    struct Case {
        Axis axis;
        Vector3 dir;
        float degrees;
        Vector3 about;
    } const cases[] = {
        {Axis::x, {0, 0.1f, 1}, -90, math::kRight},  {Axis::x, {0, -0.1f, 1}, 90, math::kRight},
        {Axis::y, {0, 0, 1}, 90, math::kUp},         {Axis::y, {0, -1, 1}, -90, math::kUp},
        {Axis::z, {0, 0, 1}, -90, math::kForward},   {Axis::z, {0, -1, 0}, 90, math::kForward},
    };
    for (const Case& c : cases) {
        const Quaternion q = AnimalFlipBoardTarget::FlipRotation(c.axis, c.dir);
        EXPECT_NEAR(math::Angle(q, math::AngleAxis(c.degrees, c.about)), 0.0f, 1e-3f);
    }
}

TEST_F(AnimalTest, HitsOnAnAnimalThatIsNotAliveScoreNothingAndRaiseNothing) {
    TestArcher* archer = MakeArcher({0, 0, 0}, true);
    AnimalFlipBoardTarget* boar = Standing("Target_Boar");
    Record(boar);
    int score = 0;
    boar->OnDirectArrowHit(HitAt({0, 1, 10}), 80.0f, {0, 0, 1}, archer, score);  // dying now
    const int credited = archer->stageScore;
    // Starts from a value other than 0 to show that the refused hit writes the score itself.
    score = 5;
    EXPECT_FALSE(boar->OnDirectArrowHit(HitAt({0, 1, 10}), 80.0f, {0, 0, 1}, archer, score));
    EXPECT_EQ(score, 0);
    EXPECT_EQ(archer->stageScore, credited);
    // No frame has run since the kill, so its Destroyed event is still to come, and the second hit
    // has added none.
    EXPECT_TRUE(events.empty());
}

TEST_F(AnimalTest, APathAnimalShowsItselfWhenItMovesAndEscapesAtTheEnd) {
    AnimalFlipBoardTarget* deer = OnPath("Target_Deer_A", {{0, 0, 10}, {10, 0, 10}});
    Record(deer);
    // These references turn null when their objects are destroyed. The raw deer pointer must not
    // be used after the escape, because the animal goes with its root.
    Ref<GameObject> root = deer->gameObject().parent();
    Ref<Animal> ref = deer;
    EXPECT_EQ(deer->state, Animal::State::None);
    EXPECT_FALSE(deer->IsMoving());
    // With its collider off, the animal cannot be hit before it has shown itself.
    EXPECT_FALSE(deer->GetComponent<Collider>()->enabled());
    Step(3);
    EXPECT_EQ(deer->state, Animal::State::None);  // not activated yet: it waits
    ActivateStage();
    Step(2);
    EXPECT_EQ(deer->state, Animal::State::Alive);
    EXPECT_TRUE(deer->GetComponent<Collider>()->enabled());
    // The path lasts one second, so this runs past its end with the animal still alive, which
    // counts as an escape.
    StepSeconds(1.1f);
    EXPECT_EQ(events, (std::vector<TargetEvent::EType>{TargetEvent::EType::Escaped}));
    EXPECT_FALSE(root);  // gone with everything under it
    EXPECT_FALSE(ref);
    EXPECT_TRUE(gameManager->GetTargets().empty());
}

TEST_F(AnimalTest, APathAnimalKilledOnTheWayStaysWhenItsPathEnds) {
    AnimalFlipBoardTarget* deer = OnPath("Target_Deer_A", {{0, 0, 10}, {10, 0, 10}, {20, 0, 10}});
    Record(deer);
    ActivateStage();
    Step(3);
    ASSERT_EQ(deer->state, Animal::State::Alive);
    int score = 0;
    ASSERT_TRUE(deer->OnDirectArrowHit(HitAt(deer->GetTargetPoint()), 200.0f, {0, 0, 1}, nullptr, score));
    // Covers both the flip of 0.9 seconds and the rest of the two-second path, so the path ends
    // with the animal already dead.
    StepSeconds(2.0f);
    EXPECT_EQ(deer->state, Animal::State::Dead);
    EXPECT_EQ(events, (std::vector<TargetEvent::EType>{TargetEvent::EType::Destroyed}));
    // An escape would have destroyed the root; a killed animal stays lying where its path ended.
    EXPECT_FALSE(deer->gameObject().parent()->isDestroyed());
}

TEST_F(AnimalTest, ALoopingRunnerKilledFinishesItsLapAndStopsAtTheStart) {
    // Round and back: the catalogue makes this kind loop.
    AnimalFlipBoardTarget* deer = OnPath("Target_Deer_B", {{0, 0, 10}, {6, 0, 10}, {0, 0, 10}});
    Animation* path = deer->pathAnimation();
    ASSERT_NE(path, nullptr);
    // OnPath built the clip with WrapMode::Once, so the loop seen here was set by the animal.
    EXPECT_EQ(path->states()[0].wrapMode, WrapMode::Loop);
    Record(deer);
    Standing("Target_Boar", {0, 0, 30});  // keeps the stage open
    ActivateStage();
    // A lap takes two seconds, so the animal is half a second into the second one, on its way out
    // at about x = 3.
    StepSeconds(2.5f);  // into its second lap, alive: the loop keeps it
    ASSERT_EQ(deer->state, Animal::State::Alive);
    int score = 0;
    ASSERT_TRUE(deer->OnDirectArrowHit(HitAt(deer->GetTargetPoint()), 200.0f, {0, 0, 1}, nullptr, score));
    StepSeconds(2.0f);  // dead on the way back: this lap is its last
    EXPECT_EQ(deer->state, Animal::State::Dead);
    // Death switches the loop to a single run. The lap under way then ends at four seconds, back
    // at the first point, instead of starting again.
    EXPECT_EQ(path->states()[0].wrapMode, WrapMode::Once);
    EXPECT_FALSE(path->isPlaying());
    EXPECT_NEAR(math::Distance(deer->transform().position(), {0, 0, 10}), 0.0f, 0.2f);
    EXPECT_EQ(events, (std::vector<TargetEvent::EType>{TargetEvent::EType::Destroyed}));
}

TEST_F(AnimalTest, PausingHoldsThePathAndUnpausingGoesOn) {
    AnimalFlipBoardTarget* deer = OnPath("Target_Deer_A", {{0, 0, 10}, {10, 0, 10}, {20, 0, 10}});
    ActivateStage();
    Step(10);
    gameManager->Pause();
    // Pausing sets the path's speed to 0 rather than stopping it, so the animation keeps its place
    // for Unpause.
    EXPECT_FLOAT_EQ(deer->pathAnimation()->states()[0].speed, 0.0f);
    const Vector3 at = deer->transform().position();
    Step(30);
    // Exact equality is meant: a held path must not creep at all during the 30 frames.
    EXPECT_EQ(deer->transform().position(), at);
    gameManager->Unpause();
    Step(5);
    EXPECT_GT(deer->transform().position().x, at.x);
}

TEST_F(AnimalTest, ABoardsMovementSoundPlaysWhileItRunsAndStopsWhenPaused) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "Run";
    clip->length = 4.0f;
    AnimationClip::Track track;
    track.keys = {{0.0f, {0, 0, 10}, math::kIdentity}, {4.0f, {20, 0, 10}, math::kIdentity}};  // 5 units/s
    clip->tracks.push_back(std::move(track));
    // Built by hand instead of through OnPath, because the sound components have to be on the
    // board before the target component is added.
    GameObject* root = engine.CreateGameObject("Runner root");
    root->AddComponent<Animation>()->AddClip(clip);
    GameObject* board = engine.CreateGameObject("Target_Deer_A", &root->transform());
    board->AddComponent<AudioSource>();
    auto* hooves = board->AddComponent<core::SoundSource>();
    // One second of silence at 44100 samples; it needs to last only for the few frames played
    // here.
    const std::vector<float> second(44100, 0.0f);
    hooves->clips = {AudioClip::FromSamples("hooves", second, 1, 44100)};
    auto* deer = board->AddComponent<AnimalFlipBoardTarget>();
    Standing("Target_Boar", {0, 0, 30});  // keeps the stage open
    // Comes after the frame stepped inside Standing, so the runner has started before it is sent
    // back to wait.
    deer->Reset();
    EXPECT_FALSE(hooves->IsPlaying());
    ActivateStage();
    Step(3);
    EXPECT_TRUE(hooves->IsPlaying());
    gameManager->Pause();
    // The sound is checked after one more frame, in which the board can react to the held path.
    Step();
    EXPECT_FALSE(hooves->IsPlaying());
}

}  // namespace
}  // namespace fw::targets::test
