// Ease curves at their defining points, and tween timing, stopping and pausing.
#include <gtest/gtest.h>

#include "platform/Engine.h"

namespace fw {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// One sample of a curve: `u` is the share of the duration that has passed, from 0 to 1, and
// `expected` the eased share at that moment.
struct EasePoint {
    Ease ease;
    float u;
    float expected;
};

// GoogleTest finds this by argument lookup and uses it to print a parameter, so it must stay in
// the namespace of EasePoint.
void PrintTo(const EasePoint& p, std::ostream* os) { *os << "ease" << int(p.ease) << "_at_" << p.u; }

class EaseCurveTest : public ::testing::TestWithParam<EasePoint> {};

TEST_P(EaseCurveTest, HasItsValue) {
    const EasePoint& p = GetParam();
    EXPECT_NEAR(EaseValue(p.ease, p.u), p.expected, 1e-5f);
}

// The expected values are worked out by hand or from the formulas, not taken from EaseValue.
// OutCubic halfway is 1 - 0.5³ = 0.875; SmoothBounceOut at 0.5 is (0.5 / (2/3))² = 0.5625; OutBack
// at 0.6 comes to about 1.099, past its end value.
INSTANTIATE_TEST_SUITE_P(
    Points, EaseCurveTest,
    ::testing::Values(
        EasePoint{Ease::Linear, 0.25f, 0.25f}, EasePoint{Ease::InSine, 0.5f, 1.0f - std::cos(math::kPi / 4)},
        EasePoint{Ease::OutSine, 0.5f, std::sin(math::kPi / 4)}, EasePoint{Ease::InOutSine, 0.5f, 0.5f},
        EasePoint{Ease::InOutSine, 0.25f, 0.5f - 0.5f * std::cos(math::kPi / 4)},
        EasePoint{Ease::OutCubic, 0.5f, 0.875f},
        // Back out overshoots past 1 before settling.
        EasePoint{Ease::OutBack, 0.6f, 1.0f + 0.16f * (1.70158f - 0.4f * 2.70158f)},
        EasePoint{Ease::OutElastic, 0.075f, 1.0f},  // the sine's zero crossing
        EasePoint{Ease::OutBounce, 1.0f / 2.75f, 1.0f}, EasePoint{Ease::OutBounce, 2.625f / 2.75f, 0.984375f},
        // The slide-in bounce: reaches 1 at 2/3, dips to 0.984375, 0.99609375 twice.
        EasePoint{Ease::SmoothBounceOut, 0.5f, 0.5625f}, EasePoint{Ease::SmoothBounceOut, 2.0f / 3.0f, 1.0f},
        EasePoint{Ease::SmoothBounceOut, 0.75f, 0.984375f}, EasePoint{Ease::SmoothBounceOut, 5.0f / 6.0f, 1.0f},
        EasePoint{Ease::SmoothBounceOut, 0.875f, 0.99609375f},
        EasePoint{Ease::SmoothBounceOut, 0.9583334f, 0.99609375f},
        // The flap-in spring.
        EasePoint{Ease::SmoothElasticOut, 0.125f, 1.0f},
        EasePoint{Ease::SmoothElasticOut, 0.25f, 1.0f + std::pow(2.0f, -2.5f)},
        EasePoint{Ease::SmoothElasticOut, 0.5f, 1.0f - std::pow(2.0f, -5.0f)}));

TEST(EaseCurveTest, EveryCurveStartsAtZeroAndEndsAtOne) {
    for (Ease e : {Ease::Linear, Ease::InSine, Ease::OutSine, Ease::InOutSine, Ease::OutCubic, Ease::OutBack,
                   Ease::OutElastic, Ease::OutBounce, Ease::SmoothBounceOut, Ease::SmoothElasticOut}) {
        // The ends are compared exactly, with no tolerance, so a curve that only comes close to 0
        // or 1 fails.
        EXPECT_EQ(EaseValue(e, 0.0f), 0.0f);
        EXPECT_EQ(EaseValue(e, 1.0f), 1.0f);
    }
}

TEST(EaseCurveTest, SmoothBounceOutIsContinuousAtItsJoints) {
    // The places where the curve's pieces meet. The first piece climbs at a slope of about 3 just
    // before 2/3, so over 1e-4 it changes by some 3e-4, inside the tolerance, while a real jump
    // would show.
    for (float joint : {2.0f / 3.0f, 5.0f / 6.0f, 11.0f / 12.0f}) {
        EXPECT_NEAR(EaseValue(Ease::SmoothBounceOut, joint - 1e-4f), EaseValue(Ease::SmoothBounceOut, joint + 1e-4f),
                    1e-3f);
    }
}

class TweenTest : public ::testing::Test {
protected:
    void SetUp() override { owner = engine.CreateGameObject("Menu"); }
    void Step(int n) {
        for (int i = 0; i < n; ++i) engine.Step(kFrame);
    }
    // The tween reads its start through the first lambda and writes through the second. The name
    // is the one that StopNamed looks for in the last test.
    TweenId TweenValue(float to, TweenOptions o) {
        return engine.tweens().Float(
            *owner, nullptr, "menuPosition", [this] { return value; }, [this](float v) { value = v; }, to,
            std::move(o));
    }
    Engine engine;
    GameObject* owner = nullptr;
    float value = 0.0f;
};

TEST_F(TweenTest, DelayThenDurationThenCompletionOnce) {
    int done = 0;
    TweenValue(10.0f, {.duration = 0.5f, .delay = 0.25f, .onComplete = [&] { ++done; }});
    value = 2.0f;  // read when the delay is over, not when the tween was made
    // At 60 frames a second the delay takes 15 steps and the tween 30. After 30 steps it is
    // halfway from 2 to 10, at 6; the tolerance of 0.3 allows for about one frame of movement, 8 /
    // 30. After 45 steps it has ended.
    Step(15);
    EXPECT_NEAR(value, 2.0f, 1e-3f);
    Step(15);
    EXPECT_NEAR(value, 6.0f, 0.3f);
    Step(15);
    EXPECT_EQ(value, 10.0f);
    EXPECT_EQ(done, 1);
    Step(10);
    EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, StopCallsNoCompletionAndLeavesTheValue) {
    int done = 0;
    TweenValue(10.0f, {.duration = 1.0f, .onComplete = [&] { ++done; }});
    Step(30);
    float mid = value;
    engine.tweens().StopAll(*owner);
    // Long enough to pass the tween's planned end, so a tween that was still alive would have
    // moved the value and called back.
    Step(60);
    EXPECT_EQ(value, mid);
    EXPECT_EQ(done, 0);
}

TEST_F(TweenTest, PauseHoldsAndResumeContinues) {
    TweenValue(1.0f, {.duration = 1.0f});
    Step(30);
    engine.tweens().PauseAll(*owner);
    float held = value;
    // Two seconds, twice the whole duration: a tween that went on counting while paused would jump
    // to its end on resuming.
    Step(120);
    EXPECT_EQ(value, held);
    engine.tweens().ResumeAll(*owner);
    // 30 steps before the pause and 29 after make 59 of 60, so the tween is still short of its
    // end; the next step finishes it.
    Step(29);
    EXPECT_LT(value, 1.0f);
    Step(1);
    EXPECT_EQ(value, 1.0f);
}

TEST_F(TweenTest, CompletionMayStartTheNextTween) {
    TweenValue(1.0f, {.duration = 0.1f, .onComplete = [&] { TweenValue(0.0f, {.duration = 0.1f}); }});
    // Six steps are the 0.1 seconds of the first tween. Its completion adds the second while
    // tweens are being updated, and that one must not move the value in the same step. Seven more
    // steps give it its six and one to spare.
    Step(6);
    EXPECT_EQ(value, 1.0f);
    Step(7);
    EXPECT_EQ(value, 0.0f);
}

TEST_F(TweenTest, IgnoresTimeScaleWhenAsked) {
    // Scaled time stands still from here on, so only unscaled time can carry the tween through its
    // 30 steps.
    engine.SetTimeScale(0.0f);
    TweenValue(1.0f, {.duration = 0.5f, .ignoreTimeScale = true});
    Step(30);
    EXPECT_EQ(value, 1.0f);
}

TEST_F(TweenTest, TransformTweensAndOwnerDestruction) {
    engine.tweens().MoveTo(owner->transform(), {0, 0, 4}, {.duration = 1.0f, .ease = Ease::InOutSine}, true);
    engine.tweens().LocalEulerTo(owner->transform(), {0, 350, 0}, {.duration = 1.0f});
    Step(30);
    EXPECT_NEAR(owner->transform().localPosition().z, 2.0f, 1e-3f);
    // 0 → 350 goes the short way, through -5 (355).
    EXPECT_NEAR(owner->transform().localEulerAngles().y, 355.0f, 0.5f);
    engine.Destroy(owner);
    // Only 31 of the 60 steps have passed, so an empty list shows that the tweens went with their
    // owner and did not simply run out.
    Step(1);
    EXPECT_EQ(engine.tweens().size(), 0u);
}

TEST_F(TweenTest, StopNamedLeavesOtherTweens) {
    TweenValue(1.0f, {.duration = 1.0f});
    engine.tweens().ScaleTo(owner->transform(), {2, 2, 2}, {.duration = 1.0f});
    engine.tweens().StopNamed(*owner, "menuPosition");
    // No step has run, so neither tween can have finished; the one left is the scale tween, which
    // has the same owner but was not named.
    EXPECT_EQ(engine.tweens().CountOf(*owner), 1);
}

}  // namespace
}  // namespace fw
