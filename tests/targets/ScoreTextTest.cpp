/*
 * Launches score texts in a scene with a running stage, steps the engine at a fixed 60 frames a
 * second, and compares each text's state with what has reached the score bar. A text goes from
 * Rising to MovingToIngameMenu to Inactive, and its score is credited once, whether it arrives or
 * is sent back early. Pools hand the same object out again, so several tests check that nothing of
 * a text's last use carries over into its next. Time matters throughout: the step lengths are
 * chosen to fall just before or just after a change of state.
 */
#include "targets/ScoreText.h"

#include <gtest/gtest.h>

#include "TargetScene.h"
#include "platform/render/Screen.h"
#include "platform/render/TextMesh.h"
#include "targets/ArrowTarget.h"

namespace fw::targets::test {
namespace {

class ScoreTextTest : public TargetScene {
protected:
    ScoreTextTest() { ActivateStage(); }
    // The text is made through ArrowTarget, which returns nothing here, so the new one is read
    // from the back of the manager's list. The pointer stays tied to the pooled object, not to
    // this launch: after a return, it may name a later text.
    ScoreText* Launch(bool player, int score, float returnDelay = 0.0f, Vector3 screen = {480, 270, 10}) {
        ArrowTarget::CreateScoreText(player, screen, score, std::to_string(score), 0.01f, 1.0f, 3.0f, 0.4f, 2.0f,
                                     returnDelay);
        return scoreTexts->scoreTexts.empty() ? nullptr : scoreTexts->scoreTexts.back().get();
    }
    // Steps until the text is back in its pool; false if it takes longer than the limit.
    bool StepUntilInactive(ScoreText* text, float limit = 10.0f) {
        // The state is looked at before each step, so a text that is already inactive costs no
        // frame. The default limit allows about 600 steps.
        for (int i = 0; i < int(limit / kFrame); ++i) {
            if (text->state() == ScoreText::State::Inactive) return true;
            Step();
        }
        // The loop ends on a step, so the state that step left still has to be checked.
        return text->state() == ScoreText::State::Inactive;
    }
};

TEST_F(ScoreTextTest, APlayerTextHoversUntilTheCameraReturnsThenLeavesAfterItsDelay) {
    ScoreText* text = Launch(true, 30, 0.3f);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->state(), ScoreText::State::Rising);
    // Twice the two-second rise: an opponent's text would have left by now, while this one still
    // counts as Rising as it hovers.
    StepSeconds(4.0f);
    EXPECT_EQ(text->state(), ScoreText::State::Rising);
    EXPECT_EQ(bar->ally, 0);
    player->OnArrowCameraReturned();
    // 15 frames, short of the 0.3 second delay (18 frames). The 6 frames that follow make 21 and
    // take it past.
    StepSeconds(0.25f);
    EXPECT_EQ(text->state(), ScoreText::State::Rising);
    StepSeconds(0.1f);
    EXPECT_EQ(text->state(), ScoreText::State::MovingToIngameMenu);
    ASSERT_TRUE(StepUntilInactive(text));
    // The list of additions shows a single credit of 30, which the total alone could not tell from
    // several smaller ones.
    EXPECT_EQ(bar->allyAdds, (std::vector<int>{30}));
    EXPECT_EQ(scoreTexts->count(), 0);
    EXPECT_EQ(playerPool->availableCount(), playerPool->createdCount());
}

TEST_F(ScoreTextTest, AnOpponentTextLeavesAsSoonAsItsRiseEnds) {
    ScoreText* text = Launch(false, 12);
    // 114 frames, just under the two-second rise of 120. The next 12 cross it, with no camera
    // return needed.
    StepSeconds(1.9f);
    EXPECT_EQ(text->state(), ScoreText::State::Rising);
    StepSeconds(0.2f);
    EXPECT_EQ(text->state(), ScoreText::State::MovingToIngameMenu);
    ASSERT_TRUE(StepUntilInactive(text));
    EXPECT_EQ(bar->opponentAdds, (std::vector<int>{12}));
    EXPECT_TRUE(bar->allyAdds.empty());
}

TEST_F(ScoreTextTest, EndingAStageWithNoTextsGoesOnAtOnce) {
    int done = 0;
    // No frame is stepped before the check, so the callback has to run inside this call.
    scoreTexts->SendAllScoreTextsToIngameMenu([&] { ++done; });
    EXPECT_EQ(done, 1);
}

TEST_F(ScoreTextTest, EndingAStageSendsEveryTextAndGoesOnWhenTheLastArrives) {
    Launch(true, 10);
    Launch(true, 20);
    Launch(false, 5);
    int done = 0;
    scoreTexts->SendAllScoreTextsToIngameMenu([&] { ++done; });
    EXPECT_EQ(done, 0);
    // The player's texts are sent off too, although no camera has returned and their rise has not
    // ended.
    for (auto& t : scoreTexts->scoreTexts) EXPECT_EQ(t->state(), ScoreText::State::MovingToIngameMenu);
    StepSeconds(5.0f);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(bar->ally, 30);
    EXPECT_EQ(bar->opponent, 5);
    EXPECT_EQ(bar->allyAdds.size() + bar->opponentAdds.size(), 3u);
}

TEST_F(ScoreTextTest, ClearingTextsCreditsEachOnceAndWarnsOfThem) {
    LogCapture log;
    ScoreText* a = Launch(true, 10);
    Launch(false, 7);
    scoreTexts->ClearAllScoreTextsImmediately();
    EXPECT_EQ(log.Count(LogLevel::Warning,
                        "ScoreTextManager.ClearAllScoreTextsImmediately, should have no scoreTexts, but still has 2"),
              1);
    // The scores are credited inside the clearing call, before another frame runs.
    EXPECT_EQ(bar->ally, 10);
    EXPECT_EQ(bar->opponent, 7);
    EXPECT_EQ(a->state(), ScoreText::State::Inactive);
    a->ReturnToPool();  // a second return changes nothing
    a->BeAbsorbedByIngameMenu();
    // Gives anything still scheduled time to run, so that a late second credit would show up in
    // the total.
    StepSeconds(3.0f);
    EXPECT_EQ(bar->ally, 10);
    EXPECT_EQ(playerPool->availableCount(), playerPool->createdCount());
    scoreTexts->ClearAllScoreTextsImmediately();
    // This shorter text also matches the earlier warning, so a count of 1 means the second
    // clearing added none.
    EXPECT_EQ(log.Count(LogLevel::Warning, "should have no scoreTexts"), 1);  // none left: no warning
}

TEST_F(ScoreTextTest, ATextReturnedWhileItsDepartureIsPendingNeverDeparts) {
    ScoreText* text = Launch(true, 10, 0.3f);
    // Starts the 0.3 second wait that the return on the next line has to cancel.
    player->OnArrowCameraReturned();
    text->ReturnToPool();
    EXPECT_EQ(bar->ally, 10);
    // The pool hands the same object out again as a new text; the old departure must not move it.
    ScoreText* again = Launch(true, 4, 0.3f);
    // Without the same object, the rest of the test would prove nothing about the old departure.
    ASSERT_EQ(again, text);
    // Well past the old delay of 0.3 seconds but short of the two-second rise, so only a leftover
    // departure could change the state.
    StepSeconds(1.0f);
    EXPECT_EQ(again->state(), ScoreText::State::Rising);
}

TEST_F(ScoreTextTest, ATextRisingNearTheEdgeStopsInsideTheMiddleEightyPercent) {
    ScoreText* text = Launch(false, 3, 0.0f, {2, 2, 10});
    // Rounds to 119 frames, the last one before the rise ends, when the text has come as far as it
    // will while Rising.
    StepSeconds(1.99f);
    ASSERT_EQ(text->state(), ScoreText::State::Rising);
    const Vector3 screen = textCamera->WorldToScreenPoint(text->transform().position());
    // Half a pixel of tolerance: on a screen 960 wide, x must be at least 95.5.
    EXPECT_GE(screen.x, 0.1f * float(Screen::Width()) - 0.5f);
    EXPECT_GE(screen.y, 0.1f * float(Screen::Height()) - 0.5f);
    EXPECT_NEAR(screen.z, ScoreText::kScreenDepth, 1e-3f);
}

TEST_F(ScoreTextTest, ATextGrowsFromOneToItsLargeScale) {
    ScoreText* text = Launch(false, 3);
    GameObject* mesh = text->textMeshTransform.get();
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->transform().localScale(), math::kOne);
    StepSeconds(1.05f);
    EXPECT_NEAR(mesh->transform().localScale().x, 3.0f, 1e-3f);
}

TEST_F(ScoreTextTest, ATextTakenFromThePoolFadesInToItsFullColourHoweverTheLastOneEnded) {
    ScoreText* first = Launch(true, 5);
    ASSERT_NE(first, nullptr);
    // Long enough for the fade-in to end, so this colour is the reference for the later launches.
    StepSeconds(0.5f);
    const Color full = first->textMesh->color;
    ASSERT_GT(full.a, 0.5f);
    first->ReturnToPool();
    // Texts sent back early, while they are still fading in (a stage that ends, a level that is left).
    for (int i = 0; i < 3; ++i) {
        ScoreText* text = Launch(true, 5);
        ASSERT_EQ(text, first) << "the pool hands the same text out again";
        // Six frames end in the middle of the fade, which the two checks below confirm. A text
        // that took its full colour from whatever the mesh was left with would come out fainter
        // after each of these rounds.
        StepSeconds(0.1f);
        ASSERT_GT(text->textMesh->color.a, 0.0f);
        ASSERT_LT(text->textMesh->color.a, full.a);
        text->ReturnToPool();
    }
    ScoreText* again = Launch(true, 5);
    StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(again->textMesh->color.a, full.a) << "readable, not faded";
    EXPECT_FLOAT_EQ(again->textMesh->color.r, full.r);
}

}  // namespace
}  // namespace fw::targets::test
