/*
 * Drives a computer opponent frame by frame in a test scene and checks its cycle of searching,
 * drawing, waiting for its arrow and commenting, then the choices made along the way: targets,
 * revenge, giving up, scorn and voices. Tests that need boards place them before activating the
 * stage, then either let frames run or put the opponent into a chosen moment by hand. What an
 * arrow hit is not left to its flight: the test holds the arrow and raises the outcome on it, so
 * the reaction can be checked in the same frame. Where the opponent rolls dice, the tests use many
 * trials, wide bounds or a searched seed.
 */
#include "targets/ComputerArcher.h"

#include <set>

#include <gtest/gtest.h>

#include "TargetScene.h"
#include "platform/physics/BoxCollider.h"
#include "shooting/ArrowControls.h"
#include "targets/WaterTarget.h"

namespace fw::targets::test {
namespace {

using State = ComputerArcher::State;
using Face = OpponentWidget::FaceExpression;
using shooting::ArrowControls;
using shooting::ArrowEvent;

class ComputerArcherTest : public TargetScene {
protected:
    ComputerArcherTest() {
        portrait = MakePortrait(engine);
        opponent = MakeOpponent({0, 0, 0});
        // The level is set before any stage is activated. The first test then finds this level's
        // figures in place: 2 s to choose and a release speed of 80.
        opponent->opponentEnum = core::Level::Bjorn;
    }
    // Boards in a row across the range, 20 ahead.
    std::vector<AnimalFlipBoardTarget*> Row(std::initializer_list<const char*> names) {
        std::vector<AnimalFlipBoardTarget*> boards;
        // Four names stand at x = -6, -2, 2 and 6. Tests that place a wall or narrow the look
        // range depend on these positions.
        float x = -6.0f;
        for (const char* name : names) {
            boards.push_back(MakeBoard(name, {x, 0, 20}));
            x += 4.0f;
        }
        return boards;
    }
    // Steps until the opponent is in the state; the seconds it took, or -1.
    float SecondsUntil(State s, float limit = 20.0f) {
        // The state is looked at before each step, so an opponent already there gives 0, and -1
        // cannot be mistaken for a time.
        for (int i = 0; i <= int(limit / kFrame); ++i) {
            if (opponent->state == s) return float(i) * kFrame;
            Step();
        }
        return -1.0f;
    }
    ArrowControls* ShotArrow() const { return opponent->shotArrowControls.get(); }
    // The opponent's shot arrow, held where it is, reports the outcome the test chooses.
    void OwnArrow(ArrowEvent::EType type, ArrowTarget* target) {
        // A failed ASSERT leaves this helper but not the test that called it. The target is set on
        // the arrow before the event is raised, so a listener that reads it from the arrow finds
        // it in place.
        ArrowControls* arrow = ShotArrow();
        ASSERT_NE(arrow, nullptr);
        arrow->isPaused = true;
        arrow->arrowTarget = target;
        arrow->OnArrowEvent.Raise(arrow, ArrowEvent(type));
    }
    // A player's arrow in flight, announced as the player's shot.
    ArrowControls* PlayerShoots() {
        // The announcement has to come before any Report on this arrow: the opponent expects
        // events from the arrow announced last and logs one from another sender as unknown.
        auto* arrow = engine.CreateGameObject("UserArrow")->AddComponent<ArrowControls>();
        player->OnArcherShoot.Raise(arrow);
        return arrow;
    }
    static void Report(ArrowControls* arrow, ArrowEvent::EType type, ArrowTarget* target) {
        arrow->arrowTarget = target;
        arrow->OnArrowEvent.Raise(arrow, ArrowEvent(type));
    }
    // Chooses and draws at target until the arrow is away.
    void ShootAt(ArrowTarget* target) {
        // Setting the target by hand skips the search and its random choice. SecondsUntil gives -1
        // on a timeout, hence the check against 0.
        opponent->SetTarget(target);
        opponent->StartDrawingArrow();
        ASSERT_GE(SecondsUntil(State::WAITING_FOR_ARROW_TO_HIT, 5.0f), 0.0f);
        ShotArrow()->isPaused = true;  // the test tells what it hit
    }

    OpponentWidget* portrait = nullptr;
    ComputerArcher* opponent = nullptr;
};

TEST_F(ComputerArcherTest, BjornSearchesFourSecondsDrawsOneCommentsTwoAndDrawsAgain) {
    auto boards = Row({"Target_Boar"});
    ActivateStage();
    EXPECT_FLOAT_EQ(opponent->choosingDuration, 2.0f);
    EXPECT_FLOAT_EQ(opponent->releaseSpeed, 80.0f);
    EXPECT_EQ(opponent->state, State::SEARCHING);
    // The gaze turns right at 2 s and back left at 4 s; the choice waits for the frame after.
    std::vector<std::pair<float, Face>> faces;
    float t = kFrame;  // the activation frame already counted
    // The 6 s bound ends the loop if the opponent never decides. The step that leaves SEARCHING is
    // still recorded, which is how the drawing face becomes the third entry.
    while (opponent->state == State::SEARCHING && t < 6.0f) {
        const Face before = portrait->faceExpression;
        Step();
        t += kFrame;
        if (portrait->faceExpression != before) faces.emplace_back(t, portrait->faceExpression);
    }
    ASSERT_EQ(opponent->state, State::DRAWING_BOW);
    // Asserted rather than expected, because the lines below index the first three entries.
    ASSERT_GE(faces.size(), 3u);
    EXPECT_NEAR(faces[0].first, 2.0f, 2 * kFrame);
    EXPECT_EQ(faces[0].second, Face::SEARCHING_RIGHT);
    EXPECT_NEAR(faces[1].first, 4.0f, 2 * kFrame);
    EXPECT_EQ(faces[1].second, Face::SEARCHING_LEFT);
    EXPECT_EQ(faces[2].second, Face::DRAWING_BOW);
    // The tolerance lets t run from half a frame before 4 s to four and a half frames after it.
    EXPECT_NEAR(t, 4.0f + 2 * kFrame, 2.5f * kFrame);  // chosen the frame after the swap, drawn the next
    EXPECT_EQ(opponent->arrowTarget.get(), boards[0]);
    EXPECT_NEAR(SecondsUntil(State::WAITING_FOR_ARROW_TO_HIT), 1.0f, 2 * kFrame);
    ASSERT_NE(ShotArrow(), nullptr);
    EXPECT_EQ(ShotArrow()->State(), ArrowControls::EState::Flying);
    EXPECT_NEAR(math::Magnitude(ShotArrow()->startVelocity), 80.0f, 1e-3f);
    // The arrow is held and does no damage of its own, so the wound is written into the board
    // before the event tells of it.
    boards[0]->currentHitPoints = 20;  // the arrow wounded it
    OwnArrow(ArrowEvent::EType::InjuredTarget, boards[0]);
    EXPECT_EQ(opponent->state, State::COMMENTING_OWN_SHOT);
    EXPECT_EQ(portrait->faceExpression, Face::OWN_HIT_EASY);
    // The wounded board is kept: the next draw follows the two seconds of comment directly,
    // without another four seconds of searching.
    EXPECT_NEAR(SecondsUntil(State::DRAWING_BOW), 2.0f, 2 * kFrame);
    EXPECT_NEAR(SecondsUntil(State::WAITING_FOR_ARROW_TO_HIT), 1.0f, 2 * kFrame);
}

TEST_F(ComputerArcherTest, WithNoTargetItKeepsSearchingAndLooksLeftAndRightInTurn) {
    AnimalFlipBoardTarget* unready = Row({"Target_Boar"})[0];
    // The board gets one frame before its flag is taken away, so whatever it does on that first
    // frame cannot undo the change.
    Step();
    unready->isInitialized = false;  // keeps the stage open, never a choice
    ActivateStage();
    int swaps = 0;
    Face last = portrait->faceExpression;
    // Nine seconds hold the swaps at 2, 4, 6 and 8 s and stop short of the one due at 10 s.
    for (int i = 0; i < int(9.0f / kFrame); ++i) {
        Step();
        ASSERT_EQ(opponent->state, State::SEARCHING);
        if (portrait->faceExpression != last) {
            ++swaps;
            last = portrait->faceExpression;
        }
    }
    EXPECT_EQ(swaps, 4);  // at 2, 4, 6 and 8 s
    EXPECT_GT(opponent->stateLifetime, 4.0f);  // each failed search waits another choosing time
}

TEST_F(ComputerArcherTest, TargetChoiceTakesRevengeThenOrdinaryBoardsThenThePlayersThenTheFox) {
    auto boards = Row({"Target_Boar", "Target_Goat", "Target_Fox", "Target_Deer_A"});
    ArrowTarget* boar = boards[0];
    ArrowTarget* goat = boards[1];
    ArrowTarget* fox = boards[2];
    ArrowTarget* deer = boards[3];
    ActivateStage();
    // Filled in by ChooseTarget next to its return value: true with a target found, false when it
    // returns null.
    bool shootable = false;
    // Revenge first.
    opponent->playerTarget = goat;
    // Revenge takes both the wish and a known player's target. With the wish taken back below, the
    // same goat is passed over.
    opponent->wantsToRetaliate = true;
    EXPECT_EQ(opponent->ChooseTarget(shootable), goat);
    EXPECT_TRUE(shootable);
    // Else an ordinary board at random, never the player's one nor the fox.
    opponent->wantsToRetaliate = false;
    std::set<ArrowTarget*> seen;
    // If the two ordinary boards are equally likely, 40 picks miss one of them about once in 2^39
    // runs, so comparing the whole set is stable.
    for (int i = 0; i < 40; ++i) seen.insert(opponent->ChooseTarget(shootable));
    EXPECT_EQ(seen, (std::set<ArrowTarget*>{boar, deer}));
    // The list of candidates is emptied again before ChooseTarget returns, so no pointers to
    // boards stay behind in it.
    EXPECT_TRUE(opponent->shootableTargets.empty());
    // Only the player's board and the fox left: the player's board.
    engine.Destroy(boar->gameObject().parent());
    engine.Destroy(deer->gameObject().parent());
    gameManager->DeregisterTarget(boar);
    gameManager->DeregisterTarget(deer);
    Step();
    EXPECT_EQ(opponent->ChooseTarget(shootable), goat);
    // Only the fox: the last resort.
    opponent->playerTarget.reset();
    gameManager->DeregisterTarget(goat);
    EXPECT_EQ(opponent->ChooseTarget(shootable), fox);
    gameManager->DeregisterTarget(fox);
    EXPECT_EQ(opponent->ChooseTarget(shootable), nullptr);
    EXPECT_FALSE(shootable);
}

// Each rejected target fails for a different reason, so one broken test in the choice shows up as
// one extra board in the set. The deer at x = 2 is what remains.
TEST_F(ComputerArcherTest, TargetsItCannotShootAreNeverChosen) {
    auto boards = Row({"Target_Boar", "Target_Goat", "Target_Deer_A", "Target_Hase"});
    // Behind a wall.
    GameObject* wall = engine.CreateGameObject("Wall");
    // The line from the origin to the boar at (-6, 20) crosses z = 10 at x = -3, the middle of
    // this wall, which spans x from -4 to -2. The line to the goat passes there at x = -1 and
    // misses it.
    wall->transform().SetPosition({-3, 1, 10});
    wall->AddComponent<BoxCollider>()->SetSize({2, 4, 0.5f});
    // Outside the player's horizontal look range (to the right beyond 15 degrees).
    gameManager->minHorizAngle = -180.0f;
    gameManager->maxHorizAngle = 15.0f;
    // From the origin this is about 56 degrees to the right, far past the limit of 15. The deer at
    // (2, 20) is at about 6 degrees.
    boards[3]->gameObject().parent()->transform().SetPosition({30, 0, 20});
    // Water never scores.
    engine.CreateGameObject("Lake")->AddComponent<WaterTarget>();
    Step();
    boards[1]->isInitialized = false;  // not ready
    ActivateStage();
    bool shootable = false;
    std::set<ArrowTarget*> seen;
    for (int i = 0; i < 30; ++i) seen.insert(opponent->ChooseTarget(shootable));
    EXPECT_EQ(seen, (std::set<ArrowTarget*>{boards[2]}));
    // Out of reach at this speed.
    opponent->releaseSpeed = 5.0f;
    EXPECT_EQ(opponent->ChooseTarget(shootable), nullptr);
}

TEST_F(ComputerArcherTest, WithAccuracyOneItShootsExactlyAlongTheLeadFromTheBowAtItsEye) {
    auto boards = Row({"Target_Boar"});
    ActivateStage();
    opponent->accuracy = 1.0f;
    opponent->SetTarget(boards[0]);
    opponent->LoadArrow();
    // Kept to show that Shoot sends off this same arrow, moving it from loaded to shot, and does
    // not make another.
    ArrowControls* arrow = opponent->loadedArrowControls.get();
    ASSERT_NE(arrow, nullptr);
    // The arrow leaves from where its clear-shot test looks: 1.2 above its feet.
    const Vector3 p = opponent->GetOwnReleasePosition();
    EXPECT_NEAR(p.y - opponent->transform().position().y, 1.2f, 1e-6f);
    // Worked out before the shot from the same point and speed that Shoot uses, so with full
    // accuracy the two directions agree to rounding.
    const Vector3 lead = boards[0]->ComputeShootDirection(p, opponent->releaseSpeed);
    opponent->Shoot();
    EXPECT_EQ(opponent->state, State::WAITING_FOR_ARROW_TO_HIT);
    EXPECT_EQ(ShotArrow(), arrow);
    EXPECT_FALSE(arrow->isHidden);
    EXPECT_LT(math::Distance(arrow->transform().forward(), lead), 1e-6f);
    EXPECT_LT(math::Distance(arrow->startingLocation, p), 1e-5f);
    EXPECT_EQ(PlayingSounds(), (std::vector<std::string>{"ReleaseSound"}));
    // A weaker opponent misses the lead by a little.
    opponent->accuracy = 0.35f;
    opponent->LoadArrow();
    opponent->Shoot();
    const Vector3 off = ShotArrow()->transform().forward();
    // The error is random, so it is bounded on both sides: 1e-4 between unit vectors is about
    // 0.006 degrees, enough to tell a real miss from rounding.
    EXPECT_GT(math::Distance(off, lead), 1e-4f);
    EXPECT_LT(math::Angle(off, lead), 15.0f);
}

TEST_F(ComputerArcherTest, ABoardAtTheEdgeOfItsReachIsShotAtNotPastAlongTheRange) {
    // At Wilbur's 30 units a second a point level with his bow is in reach to 73.4 units, one 1.2 above
    // his feet only to 72.2: this board, off to the side, is in reach of his bow and not of his feet.
    levels->level = core::Level::Wilbur;
    opponent->opponentEnum = core::Level::Wilbur;
    // 72.8 lies between the two reaches, so a check made from the feet and one made from the bow
    // give different answers.
    AnimalFlipBoardTarget* board = MakeBoard("Target_Boar", {72.8f, 0.2f, 0.0f});
    ActivateStage();
    const Vector3 aimAt = board->GetTargetPoint();
    ASSERT_NEAR(aimAt.y, opponent->GetOwnReleasePosition().y, 1e-4f);
    // A zero vector is how ComputeShootDirection says that no shot reaches. This proves the board
    // really is out of reach from the feet before the shot from the bow is tried.
    ASSERT_EQ(math::SqrMagnitude(board->ComputeShootDirection(opponent->transform().position(), 30.0f)), 0.0f);
    opponent->accuracy = 1.0f;
    ShootAt(board);
    const Vector3 flight = ShotArrow()->startVelocity;
    EXPECT_NEAR(math::Magnitude(flight), 30.0f, 1e-3f);
    // Above 0.999 means within about 2.6 degrees of the x axis, where the board is. A shot along
    // the range, on z, would give about 0.
    EXPECT_GT(math::Dot(math::Normalized(math::Horizontal(flight)), Vector3(1, 0, 0)), 0.999f)
        << "towards the board, not along the range";
}

TEST_F(ComputerArcherTest, ThePlayerTakingItsPlaceSendsItAway) {
    auto boards = Row({"Target_Boar"});
    ActivateStage();
    opponent->SetTarget(boards[0]);
    opponent->StartDrawingArrow();
    ASSERT_EQ(opponent->state, State::DRAWING_BOW);
    ASSERT_NE(opponent->loadedArrowControls.get(), nullptr);
    // The Ref turns empty once the object is destroyed, so it can be asked after the Step, when a
    // raw pointer could not.
    Ref<GameObject> arrow(&opponent->loadedArrowControls->gameObject());
    // Nobody tells the opponent directly. It finds its position taken during the next step and
    // leaves from there.
    opponent->archerPosition->ActivatePlayerControls();
    Step();
    EXPECT_FALSE(opponent->gameObject().activeSelf());
    EXPECT_FALSE(arrow) << "its arrow is put away";
    EXPECT_EQ(opponent->arrowTarget.get(), nullptr);
    EXPECT_EQ(opponent->state, State::SEARCHING);
    EXPECT_EQ(opponent->archerPosition->state, shooting::ArcherPosition::EState::ZoomedIn);
}

TEST_F(ComputerArcherTest, FourMissesInARowGiveTheTargetUpHalfTheTime) {
    auto boards = Row({"Target_Boar"});
    ActivateStage();
    int gaveUpAtFourth = 0, gaveUpAtFifth = 0, fifthTries = 0;
    const int trials = 400;
    for (int trial = 0; trial < trials; ++trial) {
        // Choosing the target again has to start the count of misses afresh. Otherwise misses
        // carried over from the last trial would break the check that the first three keep the
        // target.
        opponent->SetTarget(boards[0]);
        for (int miss = 1; miss <= 5; ++miss) {
            // The wait is set by hand before each miss, so no arrow has to be drawn or flown and
            // 2000 misses run quickly.
            opponent->state = State::WAITING_FOR_ARROW_TO_HIT;
            opponent->OnTargetMissed();
            EXPECT_EQ(opponent->state, State::COMMENTING_OWN_SHOT);
            if (miss < 4) {
                ASSERT_EQ(opponent->arrowTarget.get(), boards[0]);
            } else if (!opponent->arrowTarget) {
                (miss == 4 ? gaveUpAtFourth : gaveUpAtFifth) += 1;
                break;
            }
            // Reached after a fourth miss that kept the target, so this counts how often a fifth
            // could happen and is the base for its share.
            if (miss == 4) ++fifthTries;
        }
    }
    // At even odds 400 trials give 200 with a standard deviation of 10, so the bounds of 160 and
    // 240 lie four deviations out. About 200 fifth tries spread more, about 3.5 points in a
    // hundred, hence the wider 35 to 65.
    EXPECT_GT(gaveUpAtFourth, trials * 4 / 10);
    EXPECT_LT(gaveUpAtFourth, trials * 6 / 10);
    EXPECT_GT(gaveUpAtFifth, fifthTries * 35 / 100);
    EXPECT_LT(gaveUpAtFifth, fifthTries * 65 / 100);
    EXPECT_EQ(opponent->ownResult, ComputerArcher::Result::MISSED);
}

TEST_F(ComputerArcherTest, APlayerWhoStealsAWoundedKillIsCursedAtScornedAndPaidBack) {
    auto boards = Row({"Target_Boar", "Target_Goat", "Target_Deer_A"});
    ArrowTarget* boar = boards[0];
    ArrowTarget* goat = boards[1];
    ActivateStage();
    // The player wounds the boar, the opponent wounds it too.
    ArrowControls* first = PlayerShoots();
    boards[0]->currentHitPoints = 30;
    Report(first, ArrowEvent::EType::InjuredTarget, boar);
    EXPECT_EQ(opponent->playerTarget.get(), boar);
    ShootAt(boar);
    boards[0]->currentHitPoints = 10;
    OwnArrow(ArrowEvent::EType::InjuredTarget, boar);
    // The theft rests on this: the opponent's last hit and the board the player is about to kill
    // are the same.
    ASSERT_EQ(opponent->lastHitTarget.get(), boar);
    ASSERT_EQ(opponent->state, State::COMMENTING_OWN_SHOT);
    // Clears the sounds of the shot and the wound, so the list below holds what the theft alone
    // sets off.
    StopSounds();
    // The player finishes it: a curse at once, scorn after the current step.
    ArrowControls* second = PlayerShoots();
    Report(second, ArrowEvent::EType::KilledTarget, boar);
    // No step has run since the event, so curse and grudge come from the handler itself, while the
    // change of state waits for the Step.
    EXPECT_EQ(PlayingSounds(), (std::vector<std::string>{"Curse"}));
    EXPECT_TRUE(opponent->wantsToRetaliate);
    Step();
    EXPECT_EQ(opponent->state, State::SCORNING_PLAYER);
    EXPECT_EQ(portrait->faceExpression, Face::ANGRY_1);
    EXPECT_NEAR(SecondsUntil(State::SEARCHING), 1.3f, 2 * kFrame);
    // The search after scorn is cut to 0.8 s, against the 2 s this opponent otherwise takes to
    // choose.
    EXPECT_FLOAT_EQ(opponent->stateLifetime, 0.8f);
    // The player's next wounded board becomes the opponent's at once.
    ArrowControls* third = PlayerShoots();
    boards[1]->currentHitPoints = 20;
    Report(third, ArrowEvent::EType::InjuredTarget, goat);
    // The grudge is still on, so the goat is taken over inside the event, without waiting for the
    // search to end.
    EXPECT_EQ(opponent->arrowTarget.get(), goat);
    // Ends the opponent's interest in this arrow, and its reference to it is dropped.
    Report(third, ArrowEvent::EType::StopWatching, goat);
    EXPECT_FALSE(opponent->playerArrow);
}

TEST_F(ComputerArcherTest, FinishingThePlayersWoundedTargetGloatsAndEndsTheRevenge) {
    auto boards = Row({"Target_Boar", "Target_Goat"});
    ArrowTarget* boar = boards[0];
    ActivateStage();
    ArrowControls* arrow = PlayerShoots();
    Report(arrow, ArrowEvent::EType::InjuredTarget, boar);
    // The grudge is set by hand in place of playing out a stolen kill. Together with the player's
    // wound on the boar it turns an ordinary kill into a retaliation, with its own face and sound.
    opponent->wantsToRetaliate = true;
    ShootAt(boar);
    StopSounds();
    OwnArrow(ArrowEvent::EType::KilledTarget, boar);
    EXPECT_EQ(opponent->state, State::COMMENTING_OWN_SHOT);
    EXPECT_EQ(portrait->faceExpression, Face::GLOAT);
    EXPECT_EQ(PlayingSounds(), (std::vector<std::string>{"Retaliate"}));
    EXPECT_FALSE(opponent->wantsToRetaliate);
    EXPECT_FALSE(opponent->playerTarget);
    EXPECT_EQ(opponent->ownResult, ComputerArcher::Result::HIT);
}

TEST_F(ComputerArcherTest, AfterAKillALaterWoundStillCountsAsAHit) {
    auto boards = Row({"Target_Boar", "Target_Goat"});
    ActivateStage();
    ShootAt(boards[0]);
    StopSounds();
    OwnArrow(ArrowEvent::EType::KilledTarget, boards[0]);
    EXPECT_EQ(PlayingSounds(), (std::vector<std::string>{"Kill"}));
    StopSounds();
    ShootAt(boards[1]);
    StopSounds();
    boards[1]->currentHitPoints = 10;
    Random::Seed(3);  // a roll under a third: the opponent comments this wound
    float roll = Random::Value();
    uint64_t seed = 3;
    // Tries seeds until one gives a first roll under 0.33.
    while (roll >= 0.33f) {
        Random::Seed(++seed);
        roll = Random::Value();
    }
    // Looking at the roll used it up, so the seed is set again and the handler draws the same
    // value. Nothing that rolls may come between this line and the event.
    Random::Seed(seed);
    OwnArrow(ArrowEvent::EType::InjuredTarget, boards[1]);
    EXPECT_EQ(opponent->ownResult, ComputerArcher::Result::HIT);
    EXPECT_EQ(portrait->faceExpression, Face::OWN_HIT_EASY);
    EXPECT_EQ(PlayingSounds(), (std::vector<std::string>{"Kill"}));
}

TEST_F(ComputerArcherTest, ATargetThatGoesAwayMidDrawClearsTheChoiceAndTheArrow) {
    auto boards = Row({"Target_Boar", "Target_Goat"});
    ActivateStage();
    opponent->SetTarget(boards[0]);
    opponent->StartDrawingArrow();
    ASSERT_TRUE(opponent->loadedArrowControls);
    // Raised with no step after it, so target, arrow and state must all be cleared within the
    // event itself.
    boards[0]->FireDestroyedEvent();
    EXPECT_FALSE(opponent->arrowTarget);
    EXPECT_FALSE(opponent->loadedArrowControls);
    EXPECT_EQ(opponent->state, State::SEARCHING);
    EXPECT_FLOAT_EQ(opponent->stateLifetime, 0.0f);
}

TEST_F(ComputerArcherTest, EventsFromStrangersAreLoggedAndIgnored) {
    auto boards = Row({"Target_Boar", "Target_Goat"});
    ActivateStage();
    opponent->SetTarget(boards[0]);
    LogCapture log;
    // The handler is called directly, since the opponent is not expected to be listening to a
    // board it did not choose.
    opponent->OnTargetEvent(boards[1], TargetEvent(TargetEvent::EType::Destroyed));
    EXPECT_EQ(log.Count(LogLevel::Error,
                        "Got a target event Destroyed from unknown target Target_Goat my target: Target_Boar"),
              1);
    EXPECT_EQ(opponent->arrowTarget.get(), boards[0]);
    ArrowControls* mine = PlayerShoots();
    auto* stranger = engine.CreateGameObject("Stray")->AddComponent<ArrowControls>();
    opponent->OnPlayerArrowEvent(stranger, ArrowEvent(ArrowEvent::EType::KilledTarget));
    EXPECT_EQ(log.Count(LogLevel::Error, "Opponent got PlayerArrowEvent from unkown sender: Stray was expecting " +
                                             mine->gameObject().name()),
              1);
}

TEST_F(ComputerArcherTest, PausingFreezesTheOpponent) {
    Row({"Target_Boar"});
    ActivateStage();
    StepSeconds(1.0f);
    // One second is well inside the four of the first search, so the clock is running in SEARCHING
    // and no change of state can reset it.
    const float at = opponent->stateTime;
    gameManager->Pause();
    StepSeconds(1.0f);
    EXPECT_FALSE(opponent->enabled());
    EXPECT_FLOAT_EQ(opponent->stateTime, at);
    gameManager->Unpause();
    Step();
    EXPECT_TRUE(opponent->enabled());
    // The clock goes on from where it stopped and does not start again from zero.
    EXPECT_GT(opponent->stateTime, at);
}

TEST_F(ComputerArcherTest, LevelInitialisationSetsTheIdentityPortraitScoreAndVoices) {
    levels->level = core::Level::Fitzroy;
    // A leftover score, and the fixture's Bjorn as opponent, make it visible that both are really
    // overwritten.
    opponent->stageScore = 99;
    fw::test::TempFolder assets;
    // The face sheet has to be in place before InitializeLevel looks for it, and the temporary
    // folder lives until the test ends.
    UseFaceSheetOf(engine, assets.path(), core::Level::Fitzroy);
    opponent->InitializeLevel();
    EXPECT_EQ(opponent->opponentEnum, core::Level::Fitzroy);
    EXPECT_EQ(opponent->stageScore, 0);
    EXPECT_EQ(opponent->missSound->clips.size(), 3u);
    EXPECT_EQ(opponent->hitSound->clips.size(), 2u);
    EXPECT_EQ(opponent->loseSound->clips.size(), 1u);
    // Clips are named from 1 and indexed from 0, so the third is Miss3. A single clip, like the
    // loss, has no number.
    EXPECT_EQ(opponent->missSound->clips[2]->name(), "Opponents/Fitzroy/Miss3");
    EXPECT_EQ(opponent->loseSound->clips[0]->name(), "Opponents/Fitzroy/Loss");
    ASSERT_TRUE(portrait->opponentTexture);
    EXPECT_EQ(portrait->opponentTexture->name, "Opponents/Fitzroy/boardFaces");
}

TEST_F(ComputerArcherTest, TheEndOfStageVoicesComeHalfASecondLater) {
    ActivateStage();
    StopSounds();
    opponent->StartRoutine(opponent->PlayWinSound());
    // 0.45 s and then 0.55 s in all close in on the half second from both sides.
    StepSeconds(0.45f);
    EXPECT_TRUE(PlayingSounds().empty());
    StepSeconds(0.1f);
    EXPECT_EQ(PlayingSounds(), (std::vector<std::string>{"Win"}));
}

}  // namespace
}  // namespace fw::targets::test
