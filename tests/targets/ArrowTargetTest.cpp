/*
 * Checks how a target samples its own velocity, turns distance and speed into bonus points, and
 * gets those points to the archer and the stage bar. A credited hit raises the archer's stage
 * score at once, while the bar is paid by score texts that appear one after another, or directly
 * when texts cannot be shown. The scene, its text pools and its bar come from the TargetScene
 * fixture, and time moves on in engine steps, so the order of resets, steps and pauses decides
 * what a test sees. The closing tests cover the way from a collider to its target, and water,
 * which takes an arrow without scoring.
 */
#include "targets/ArrowTarget.h"

#include <gtest/gtest.h>

#include "TargetScene.h"
#include "platform/physics/BoxCollider.h"
#include "shooting/Ballistics.h"
#include "targets/WaterTarget.h"

namespace fw::targets::test {
namespace {

// Moves its object at a constant velocity every frame.
class Mover : public Component {
public:
    // World space keeps the direction of travel independent of how the moved object is turned.
    void Update() override { transform().Translate(velocity * time().deltaTime, Space::World); }
    Vector3 velocity{0, 0, 0};
};

struct BonusCase {
    int factor;
    int base;
    int distanceBonus;
    int speedBonus;
};

TEST(ArrowTargetBonus, DistanceAndSpeedBonusesFollowTheTable) {
    const BonusCase cases[] = {
        {0, 30, 0, 0},  {1, 30, 0, 0},  {2, 30, 40, 10}, {3, 30, 80, 20}, {4, 30, 120, 30},
        {2, 1, 1, 0},   {3, 1, 2, 0},   {4, 1, 4, 1},    {3, 7, 18, 4},   {4, 7, 28, 7},
    };
    for (const BonusCase& c : cases) {
        SCOPED_TRACE("factor " + std::to_string(c.factor) + ", base " + std::to_string(c.base));
        // The expected bonuses are fractions of the base, rounded down: 4/3, 8/3 and 4 times it
        // for distance factors 2, 3 and 4, and 1/3, 2/3 and 1 times it for speed. Base 7 at factor
        // 3 gives 18.67 and 4.67, hence 18 and 4. Factors 0 and 1 both bring nothing.
        EXPECT_EQ(ArrowTarget::ComputeDistanceBonusScore(c.factor, c.base), c.distanceBonus);
        EXPECT_EQ(ArrowTarget::ComputeSpeedBonusScore(c.factor, c.base), c.speedBonus);
    }
}

class ArrowTargetTest : public TargetScene {
protected:
    // A board with a mover, already started.
    AnimalFlipBoardTarget* MovingBoard(const Vector3& at, const Vector3& velocity) {
        AnimalFlipBoardTarget* board = MakeBoard("Target_Boar", at);
        // The mover sits on the parent, so the board is carried along while its own local
        // transform stays free for the test to change.
        board->gameObject().parent()->AddComponent<Mover>()->velocity = velocity;
        Step();
        // Drops what the step above sampled, so that each test measures velocity from the board's
        // present place.
        board->Reset();
        return board;
    }
    int TextsUnderWay() const { return scoreTexts->count(); }
};

TEST_F(ArrowTargetTest, AStandingTargetHasNoVelocityAndSpeedFactorOne) {
    AnimalFlipBoardTarget* board = MovingBoard({0, 0, 20}, {0, 0, 0});
    Step(5);
    EXPECT_EQ(board->GetSmoothedVelocity(), math::kZero);
    EXPECT_EQ(board->ComputeSpeedBonusFactor(), 1);
}

TEST_F(ArrowTargetTest, VelocityIsSampledOncePerFrameWithTheStepCappedAtAFiftieth) {
    AnimalFlipBoardTarget* board = MovingBoard({0, 0, 20}, {0, 0, 0});
    // The first sample after a reset is zero: the previous location becomes the current one.
    board->Reset();
    board->UpdateVelocity(kFrame);
    EXPECT_EQ(board->smoothedVelocities.size(), 1);
    EXPECT_EQ(board->GetSmoothedVelocity(), math::kZero);
    // A second sample in the same frame is ignored.
    board->transform().Translate({1, 0, 0}, Space::World);
    board->UpdateVelocity(kFrame);
    EXPECT_EQ(board->smoothedVelocities.size(), 1);
    // A frame of 0.05 s still divides by 0.02: 0.1 units read as 5 units/s; the mean of (0, 5) is 2.5.
    board->Reset();
    // Takes the zero sample at the present place first, so that the 0.1 shift below falls wholly
    // into the frame stepped next. The reset above has already discarded the one-unit move.
    board->UpdateVelocity(kFrame);
    board->transform().Translate({0.1f, 0, 0}, Space::World);
    engine.Step(0.05f);
    EXPECT_NEAR(board->GetSmoothedVelocity().x, 2.5f, 1e-4f);
}

TEST_F(ArrowTargetTest, SpeedFactorsFollowTheStageThresholds) {
    struct Case {
        float speed;
        int factor;
    } const cases[] = {{0.0f, 1}, {0.5f, 2}, {2.0f, 3}, {3.0f, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        AnimalFlipBoardTarget* board = MovingBoard({0, 0, 20}, {c.speed, 0, 0});
        // The first sample after the reset is zero and must no longer weigh on the mean here: one
        // zero among four samples would make 2 units/s read as 1.5.
        Step(4);
        EXPECT_NEAR(math::Magnitude(board->GetSmoothedVelocity()), c.speed, 1e-3f);
        EXPECT_EQ(board->ComputeSpeedBonusFactor(), c.factor);
    }
}

TEST_F(ArrowTargetTest, DistanceFactorBandsIncludeTheirInnerRadius) {
    TestArcher* archer = MakeArcher({0, 0, 0}, true);
    auto& place = *archer->archerPosition;
    // The three radii lie exactly on band edges, where a board gets the higher factor. The 1 and
    // the 70 probe inside a band, so 70 has to stay between midRadius and farRadius.
    struct Case {
        float distance;
        int factor;
    } const cases[] = {{1.0f, 1}, {place.nearRadius, 2}, {place.midRadius, 3}, {70.0f, 3}, {place.farRadius, 4}};
    AnimalFlipBoardTarget* board = MakeBoard("Target_Boar", {0, 0, 0});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        board->transform().SetPosition({0, 0, c.distance});
        EXPECT_EQ(board->ComputeDistanceBonusFactor(*archer), c.factor);
    }
}

TEST_F(ArrowTargetTest, TheLeadAimsWhereAMovingTargetWillBeAfterTheFlight) {
    AnimalFlipBoardTarget* board = MovingBoard({0, 0, 30}, {2, 0, 0});
    Step(3);
    const Vector3 from{0, 1, 0};
    const float speed = 50.0f;
    const Vector3 p0 = board->GetTargetPoint();
    const Vector3 d0 = shooting::Ballistics::ComputeDirectionForStaticTarget(from, p0, speed);
    // The lead is a single pass: the flight time is the one to the present point and is not worked
    // out again for the moved point. Here it is roughly 0.6 s for 30 units at 50 units/s, which
    // puts the aim about 1.2 units ahead at 2 units/s.
    const float t = shooting::Ballistics::ComputeDuration(from, p0, d0, speed);
    const Vector3 p1 = p0 + t * board->GetSmoothedVelocity();
    const Vector3 lead = board->ComputeShootDirection(from, speed);
    EXPECT_LT(math::Distance(lead, shooting::Ballistics::ComputeDirectionForStaticTarget(from, p1, speed)), 1e-6f);
    EXPECT_GT(lead.x, d0.x);  // ahead of the target, in its direction of travel
    // Out of reach: zero.
    EXPECT_EQ(board->ComputeShootDirection(from, 0.0f), math::kZero);
}

TEST_F(ArrowTargetTest, AHitAtMidDistanceOnAMovingTargetScoresBasePlusBothBonuses) {
    TestArcher* archer = MakeArcher({0, 0, 0}, true);
    AnimalFlipBoardTarget* board = MovingBoard({0, 0, 60}, {1, 0, 0});
    ActivateStage();
    Step(3);
    ASSERT_EQ(board->ComputeDistanceBonusFactor(*archer), 3);
    ASSERT_EQ(board->ComputeSpeedBonusFactor(), 2);
    board->CreditHit(archer, 30, board->GetTargetPoint(), ScoreTextStyle{});
    EXPECT_EQ(archer->stageScore, 120);  // 30 + 80 + 10, at once
    EXPECT_EQ(bar->ally, 0);             // the bar is fed by the texts
    // The bonus texts come 0.15 s and 0.3 s after the base text, so half a second brings out all
    // three while they are still on their way to the bar.
    StepSeconds(0.5f);
    EXPECT_EQ(TextsUnderWay(), 3);
    // Clearing pays the points of the texts under way into the bar, one add per text in the order
    // they appeared.
    scoreTexts->ClearAllScoreTextsImmediately();
    EXPECT_EQ(bar->ally, 120);
    EXPECT_EQ(bar->allyAdds, (std::vector<int>{30, 80, 10}));
}

TEST_F(ArrowTargetTest, BaseOneGivesOnlyTheBaseAndTheDistanceTexts) {
    AnimalFlipBoardTarget* board = MakeBoard("Target_Boar", {0, 0, 20});
    ActivateStage();
    // With base 1 and both factors 2 the distance bonus is 1.33, cut to 1, and the speed bonus
    // 0.33, cut to 0. A bonus of 0 gets no text.
    board->CreateScoreTexts(true, board->GetTargetPoint(), 1, 2, 2, ScoreTextStyle{});
    StepSeconds(1.0f);
    ASSERT_EQ(TextsUnderWay(), 2);
    std::vector<std::string> texts;
    for (auto& t : scoreTexts->scoreTexts) texts.push_back(t->text);
    EXPECT_EQ(texts, (std::vector<std::string>{"1", "Distance bonus +1"}));
}

TEST_F(ArrowTargetTest, PlayerTextsFollowEachOtherAfterAFifteenthOfASecondWithTheirReturnDelays) {
    AnimalFlipBoardTarget* board = MakeBoard("Target_Boar", {0, 0, 20});
    ActivateStage();
    board->CreateScoreTexts(true, board->GetTargetPoint(), 30, 2, 2, ScoreTextStyle{});
    EXPECT_EQ(TextsUnderWay(), 1);  // the base text at once
    // Stops short of the delay, and the two steps after the check then cross it, even if the cast
    // has cut the frame count by one.
    Step(int(0.15f / kFrame) - 1);
    EXPECT_EQ(TextsUnderWay(), 1);
    Step(2);
    EXPECT_EQ(TextsUnderWay(), 2);
    Step(int(0.15f / kFrame) + 1);
    ASSERT_EQ(TextsUnderWay(), 3);
    const auto& t = scoreTexts->scoreTexts;
    EXPECT_FLOAT_EQ(t[0]->returnDelay, 0.0f);
    EXPECT_FLOAT_EQ(t[1]->returnDelay, 0.15f);
    EXPECT_FLOAT_EQ(t[2]->returnDelay, 0.3f);
    EXPECT_EQ(t[2]->text, "Speed bonus +10");
    EXPECT_FLOAT_EQ(t[0]->riseDuration, 2.0f);
    // Created less available is what a pool has lent out: three texts from the player's pool and,
    // in the next check, none from the opponent's.
    EXPECT_EQ(playerPool->createdCount() - playerPool->availableCount(), 3);
    EXPECT_EQ(opponentPool->createdCount(), opponentPool->availableCount());
}

TEST_F(ArrowTargetTest, OpponentTextsComeFromItsPoolTenthsApartAndRiseFaster) {
    AnimalFlipBoardTarget* board = MakeBoard("Target_Boar", {0, 0, 20});
    ActivateStage();
    // Speed factor 1 earns no bonus, so just the base text and the distance text are due, the
    // second a tenth of a second after the first.
    board->CreateScoreTexts(false, board->GetTargetPoint(), 30, 2, 1, ScoreTextStyle{});
    Step(int(0.1f / kFrame) + 1);
    ASSERT_EQ(TextsUnderWay(), 2);
    EXPECT_FLOAT_EQ(scoreTexts->scoreTexts[0]->riseDuration, 1.5f);
    EXPECT_FALSE(scoreTexts->scoreTexts[0]->isOwnerPlayer);
    EXPECT_EQ(opponentPool->createdCount() - opponentPool->availableCount(), 2);
}

TEST_F(ArrowTargetTest, AKillingHitShowsKoAtNineTenthsOfTheScale) {
    AnimalFlipBoardTarget* board = MakeBoard("Target_Boar", {0, 0, 20});
    ActivateStage();
    ScoreTextStyle style;
    style.specialText = "KO! {0}";
    style.isSpecial = true;
    // Both factors are 1, so the base text stands alone. The {0} in its special text is replaced
    // by the points.
    board->CreateScoreTexts(true, board->GetTargetPoint(), 48, 1, 1, style);
    ASSERT_EQ(TextsUnderWay(), 1);
    const ScoreText& text = *scoreTexts->scoreTexts[0];
    EXPECT_EQ(text.text, "KO! 48");
    EXPECT_NEAR(text.transform().localScale().x, 0.009f, 1e-6f);
}

TEST_F(ArrowTargetTest, WhenTextsCannotBeShownThePointsGoStraightToTheBar) {
    AnimalFlipBoardTarget* board = MakeBoard("Target_Boar", {0, 0, 20});
    ActivateStage();
    gameManager->Pause();
    board->CreateScoreTexts(true, board->GetTargetPoint(), 30, 3, 2, ScoreTextStyle{});
    // One add of 30 + 80 + 10, not three: with the game paused beforehand, the whole sum is paid
    // in a single step and no text follows later.
    EXPECT_EQ(bar->allyAdds, (std::vector<int>{120}));
    StepSeconds(1.0f);
    EXPECT_EQ(TextsUnderWay(), 0);
    EXPECT_EQ(playerPool->createdCount(), playerPool->availableCount());
}

TEST_F(ArrowTargetTest, BonusesThatCanNoLongerBeShownGoStraightToTheBar) {
    AnimalFlipBoardTarget* board = MakeBoard("Target_Boar", {0, 0, 20});
    ActivateStage();
    board->CreateScoreTexts(false, board->GetTargetPoint(), 30, 3, 2, ScoreTextStyle{});
    gameManager->Pause();  // between the base text and the bonuses
    StepSeconds(0.5f);
    EXPECT_EQ(TextsUnderWay(), 1);
    // The wait for the bonuses runs on through the pause, and each is then paid by itself. The
    // base 30 is missing here because its text, already out, still carries it.
    EXPECT_EQ(bar->opponentAdds, (std::vector<int>{80, 10}));
}

TEST_F(ArrowTargetTest, TextsOfATargetDestroyedMidWayStillReachTheBar) {
    AnimalFlipBoardTarget* board = MakeBoard("Target_Boar", {0, 0, 20});
    ActivateStage();
    board->CreateScoreTexts(true, board->GetTargetPoint(), 30, 3, 2, ScoreTextStyle{});
    // Takes the board away with its parent while both bonuses are still waiting, so their delivery
    // must not depend on the target being alive.
    engine.Destroy(board->gameObject().parent());
    StepSeconds(1.0f);
    scoreTexts->ClearAllScoreTextsImmediately();
    EXPECT_EQ(bar->ally, 120);
}

TEST_F(ArrowTargetTest, GetTargetOfColliderFindsTheNearestTargetAbove) {
    AnimalFlipBoardTarget* board = MakeBoard("Target_Boar", {0, 0, 20});
    // The leg has no target of its own, so the search has to climb from the collider's object to
    // the board above it.
    GameObject* part = engine.CreateGameObject("Leg", &board->transform());
    auto* legBox = part->AddComponent<BoxCollider>();
    EXPECT_EQ(ArrowTarget::GetTargetOfCollider(legBox), board);
    auto* loose = engine.CreateGameObject("Rock")->AddComponent<BoxCollider>();
    EXPECT_EQ(ArrowTarget::GetTargetOfCollider(loose), nullptr);
    EXPECT_EQ(ArrowTarget::GetTargetOfCollider(nullptr), nullptr);
}

TEST_F(ArrowTargetTest, WaterScoresNothingHidesTheArrowAndIsWatchedForASecond) {
    GameObject* lake = engine.CreateGameObject("Lake");
    auto* water = lake->AddComponent<WaterTarget>();
    Step();
    // Water joins the stage's list of targets even though it does not count for scoring.
    EXPECT_EQ(gameManager->GetTargets().size(), 1u);
    int events = 0;
    auto sub = water->OnTargetEvent.Subscribe([&](ArrowTarget*, TargetEvent) { ++events; });
    TestArcher* archer = MakeArcher({0, 0, 0}, true);
    // Starts at a value other than 0 to show that the hit itself writes the score, even when it
    // returns false.
    int score = 7;
    EXPECT_FALSE(water->OnDirectArrowHit(HitAt({0, 0, 5}), 50.0f, {0, 0, 1}, archer, score));
    EXPECT_EQ(score, 0);
    EXPECT_EQ(events, 0);
    EXPECT_EQ(archer->stageScore, 0);
    EXPECT_FALSE(water->ShouldShowStuck());
    EXPECT_FALSE(water->IsTargetForScoring());
    EXPECT_TRUE(water->KeepWatching(0.99f));
    // The limit is exclusive: at exactly one second the watching ends.
    EXPECT_FALSE(water->KeepWatching(1.0f));
    EXPECT_EQ(water->GetViewTargetPoint({1, 2, 3}), Vector3(1, 2, 3));
    lake->transform().Translate({5, 0, 0}, Space::World);
    Step();
    EXPECT_EQ(water->GetSmoothedVelocity(), math::kZero);  // ground never moves
}

}  // namespace
}  // namespace fw::targets::test
