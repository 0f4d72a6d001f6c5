// Arrows in flight on the headless range: the parabola, the sweep, sticking, watching, pausing.
#include <gtest/gtest.h>

#include "ShootingScene.h"
#include "core/Singletons.h"
#include "core/SoundSource.h"
#include "shooting/Ballistics.h"
#include "targets/PoolableObject.h"

namespace fw::test {
namespace {

using shooting::ArrowControls;
using shooting::ArrowEvent;
using shooting::Ballistics;
using EType = shooting::ArrowEvent::EType;

class ArrowControlsTest : public ShootingScene {};

// The closed-form tip position the arrow must follow.
Vector3 Parabola(const Vector3& tip, const Vector3& velocity, float t, const Vector3& wind = Vector3(0.0f)) {
    // Wind enters as a constant drift velocity, not as an acceleration: a wind of 1 along x moves
    // the tip by 0.5 after half a second. Gravity alone grows with the square of the time.
    return tip + velocity * t + Vector3(0, -0.5f * Ballistics::kGravity * t * t, 0) + wind * t;
}

TEST_F(ArrowControlsTest, AnArrowAimedByTheBallisticsPassesThroughItsPointAtThePredictedTime) {
    struct Case {
        Vector3 target;
        float speed;
        float frame;
    };
    // The last case runs at 23 frames a second. The path must not depend on the step length, so an
    // integration whose error grows with the step would leave the parabola here first.
    const Case cases[] = {{{0, 1, 30}, 40, 1.0f / 60}, {{12, 6, 40}, 55, 1.0f / 60}, {{-5, -3, 25}, 30, 1.0f / 23}};
    auto* archer = StandingArcher();
    const Vector3 tip(0, 1.5f, 0);
    for (const Case& c : cases) {
        const Vector3 d = Ballistics::ComputeDirectionForStaticTarget(tip, c.target, c.speed);
        const float duration = Ballistics::flightTimeFromTo(tip, c.target, c.speed);
        ASSERT_GT(duration, 0.0f);
        ArrowControls* arrow = ShootFrom(archer, tip, d, c.speed);
        float t = 0.0f;
        Vector3 before = arrow->arrowTop;
        // The loop ends at the last whole frame before the predicted arrival, which leaves the
        // tip's last position short of the point in before. The step after the loop carries the
        // tip to or past the point.
        while (t + c.frame < duration) {
            engine.Step(c.frame);
            t += c.frame;
            ASSERT_LT(math::Distance(arrow->arrowTop, Parabola(tip, d * c.speed, t)), 1e-3f) << "at " << t;
            before = arrow->arrowTop;
        }
        // At the predicted time the parabola is at the point, between this frame's tip and the next.
        EXPECT_LT(math::Distance(Parabola(tip, d * c.speed, duration), c.target), 1e-2f);
        engine.Step(c.frame);
        const Vector3 after = arrow->arrowTop;
        // The point is passed between two frames, so neither tip position need be near it. The
        // nearest point on the chord between them is compared instead. The path sags from that
        // chord by about g·dt²/8, some 0.003 at 23 frames a second, well inside the tolerance of
        // 0.02.
        const Vector3 foot = before + math::Project(c.target - before, after - before);
        EXPECT_LT(math::Distance(foot, c.target), 2e-2f);
        engine.Destroy(&arrow->gameObject());
        Frames(1);
    }
}

TEST_F(ArrowControlsTest, AFastArrowStillHitsAThinBoardAndSticksATenthDeep) {
    auto* archer = StandingArcher();
    auto* target = Target("Deer", {0, 1.5f, 20});
    // The tip is near z 16.67 after five frames and beyond the face in the sixth, so the hit has
    // to be found on the way between two positions. Eight frames are enough to see it.
    ArrowControls* arrow = ShootFrom(archer, {0, 1.5f, 0}, {0, 0, 1}, 200.0f);  // 3.3 units a frame
    ArrowEventLog log;
    log.Watch(arrow);
    Frames(8);
    ASSERT_EQ(arrow->State(), ArrowControls::EState::Stuck);
    EXPECT_EQ(log.events.front(), EType::HitFruitTarget);
    EXPECT_EQ(target->hits, 1);
    // One hit is credited in two places, on the arrow itself and in the archer's total for the
    // stage. Both must hold the points of a single hit.
    EXPECT_EQ(arrow->Score(), target->pointsPerHit);
    EXPECT_EQ(archer->stageScore, target->pointsPerHit);
    // The board's face is at z 19.99; a tenth of the arrow sinks in behind it.
    const Vector3 rear = arrow->transform().position();
    // The transform sits at the rear of the arrow and arrowTop at its tip, one length apart. For a
    // length of 0.75 the rear stops at z 19.315 and the tip at 20.065.
    EXPECT_NEAR(rear.z, 19.99f - 0.9f * arrow->length, 5e-3f);
    EXPECT_NEAR(arrow->arrowTop.z, 19.99f + 0.1f * arrow->length, 5e-3f);
    // The arrow hangs on the target's first child, not on the target object itself, so it moves
    // along with that part.
    EXPECT_EQ(arrow->transform().parent(), &target->gameObject().children().front()->transform());
    EXPECT_GT(arrow->hitSpeed, 190.0f);
}

TEST_F(ArrowControlsTest, LeavingTheRangeRaisesFlewTooFarThenStopWatchingAndNeverHitScenery) {
    auto* archer = StandingArcher();
    Box("Far ground", {0, -1, 300}, {50, 1, 50}, "Terrain");  // beyond the range
    // At 45 degrees and speed 60 the arrow would come down near z 295, which is on the far ground.
    // The missing HitScenery event therefore shows that the flight was ended before the landing,
    // not that the arrow missed the box.
    ArrowControls* arrow = ShootFrom(archer, {0, 1.5f, 0}, {0, 1, 1}, 60.0f);
    ArrowEventLog log;
    log.Watch(arrow);
    // The arrow is destroyed during the wait, so its raw pointer must not be read afterwards. The
    // Ref turns false at that moment and can be asked at any time.
    Ref<ArrowControls> ref(arrow);
    ASSERT_TRUE(FramesUntil(600, [&] { return !ref; }));
    ASSERT_EQ(log.events.size(), 2u);
    EXPECT_EQ(log.events[0], EType::FlewTooFar);
    EXPECT_EQ(log.events[1], EType::StopWatching);
    EXPECT_EQ(arrows->arrowCount(), 0u);
}

TEST_F(ArrowControlsTest, APausedArrowFreezesAndGoesOnFromTheSameClock) {
    auto* archer = StandingArcher();
    const Vector3 tip(0, 1.5f, 0), v(0, 10, 30);
    // ShootFrom takes a direction and a speed. Passing v with its own length, about 31.6, makes
    // the launch velocity v itself, which is what the parabola below is computed from.
    ArrowControls* arrow = ShootFrom(archer, tip, v, math::Magnitude(v));
    Frames(10);
    gameManager->Pause();
    const Vector3 frozen = arrow->transform().position();
    const float clock = arrow->stateTime;
    Frames(30);
    EXPECT_EQ(arrow->transform().position(), frozen);
    EXPECT_EQ(arrow->stateTime, clock);
    gameManager->Unpause();
    Frames(1);
    // Ten frames before the pause and one after it make eleven. Had the thirty paused frames
    // counted, the arrow would be at the place for 41.
    EXPECT_LT(math::Distance(arrow->arrowTop, Parabola(tip, v, 11 * kFrame)), 1e-3f);
}

TEST_F(ArrowControlsTest, AChangeOfWindShiftsTheArrowAtOnceByTheChangeTimesTheFlightTime) {
    auto* archer = StandingArcher();
    const Vector3 tip(0, 1.5f, 0), v(0, 8, 25);
    ArrowControls* arrow = ShootFrom(archer, tip, v, math::Magnitude(v));
    gameManager->windStrength = 1.0f;
    Frames(20);
    // The wind was set before the first frame of flight, so it has acted for the full 20 frames
    // and has moved the tip by 20/60, about 0.33, along x.
    const Vector3 calm = Parabola(tip, v, 20 * kFrame, {1, 0, 0});
    EXPECT_LT(math::Distance(arrow->arrowTop, calm), 1e-3f);
    gameManager->windStrength = 3.0f;
    Frames(1);
    // The drift is the present wind times the whole flight time, not a sum over the frames. After
    // 21 frames a wind of 3 gives 3 · 21/60 = 1.05, while summing would give about 0.33 + 0.05 =
    // 0.38.
    EXPECT_LT(math::Distance(arrow->arrowTop, Parabola(tip, v, 21 * kFrame, {3, 0, 0})), 1e-3f);
    // The wind carries the arrow but does not turn it.
    EXPECT_LT(math::Angle(arrow->arrowDirection, arrow->horizontalVelocity + arrow->verticalVelocity), 1e-2f);
}

TEST_F(ArrowControlsTest, AnArrowInTheGroundIsRemovedAfterFourTenthsOfASecondWithStopWatching) {
    auto* archer = StandingArcher();
    Box("Ground", {0, -0.5f, 10}, {40, 1, 40}, "Terrain");
    ArrowControls* arrow = ShootFrom(archer, {0, 1.5f, 0}, {0, -1, 2}, 30.0f);
    ArrowEventLog log;
    log.Watch(arrow);
    Ref<ArrowControls> ref(arrow);
    ASSERT_TRUE(FramesUntil(60, [&] { return arrow->State() == ArrowControls::EState::Stuck; }));
    int frames = 0;
    // The limit of 100 frames keeps the test from hanging if the arrow is never removed; the count
    // then fails the upper bound below.
    while (ref && frames < 100) {
        Frames(1);
        ++frames;
    }
    // Four tenths of a second are 24 frames at 60 a second. The two frames of slack allow for
    // rounding of the clock and for the frame in which the removal takes effect.
    EXPECT_GE(frames, 24);
    EXPECT_LE(frames, 26);
    EXPECT_EQ(log.events, (std::vector<EType>{EType::HitScenery, EType::StopWatching}));
}

TEST_F(ArrowControlsTest, AnArrowInATargetStopsTheWatchOnceThenAgainWhenItGoesWithTheTarget) {
    auto* archer = StandingArcher();
    auto* target = Target("Boar", {0, 1.5f, 10});
    target->watchTime = 2.0f;  // on the doubled clock: one second
    int archerStops = 0;
    Subscription s = archer->OnStopWatchingArrow.Subscribe([&] { ++archerStops; });
    ArrowControls* arrow = ShootFrom(archer, {0, 1.5f, 0}, {0, 0, 1}, 80.0f);
    ArrowEventLog log;
    log.Watch(arrow);
    ASSERT_TRUE(FramesUntil(60, [&] { return arrow->State() == ArrowControls::EState::Stuck; }));
    // One second is 60 frames. After 55 the watch must still run, and after ten more, at 65, it
    // must have ended once.
    Frames(55);
    EXPECT_EQ(log.Count(EType::StopWatching), 0);
    Frames(10);
    EXPECT_EQ(log.Count(EType::StopWatching), 1);
    EXPECT_EQ(archerStops, 1);
    Frames(60);
    EXPECT_EQ(log.Count(EType::StopWatching), 1);  // never twice while it stays
    Ref<ArrowControls> ref(arrow);
    // An injury leaves the arrow in its target; the destruction of the target takes the arrow with
    // it and raises the second StopWatching.
    target->FireInjuredEvent();
    Frames(1);
    EXPECT_TRUE(ref);
    target->FireDestroyedEvent();
    Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(log.Count(EType::StopWatching), 2);
    EXPECT_EQ(archerStops, 1);  // the archer stopped listening after the first
}

TEST_F(ArrowControlsTest, WaterLeavesAndTargetsThatHideArrowsHideTheArrow) {
    struct Case {
        const char* tag;
        bool hidden;
        EType event;
    };
    const Case cases[] = {{"Water", true, EType::HitScenery},
                          {"Leaves", true, EType::HitScenery},
                          {"Rock", false, EType::HitScenery},
                          {"Wood", false, EType::HitScenery}};
    auto* archer = StandingArcher();
    float x = 0.0f;
    for (const Case& c : cases) {
        Box(std::string(c.tag) + " wall", {x, 1.5f, 6}, {1, 3, 0.5f}, c.tag);
        ArrowControls* arrow = ShootFrom(archer, {x, 1.5f, 0}, {0, 0, 1}, 60.0f);
        // A loaded arrow starts out hidden, so it is shown first. Otherwise the hidden cases would
        // pass without the hit doing anything, and the rock and wood cases would fail.
        arrow->Show();
        ArrowEventLog log;
        log.Watch(arrow);
        ASSERT_TRUE(FramesUntil(30, [&] { return arrow->State() == ArrowControls::EState::Stuck; })) << c.tag;
        EXPECT_EQ(arrow->isHidden, c.hidden) << c.tag;
        EXPECT_EQ(log.events.front(), c.event) << c.tag;
        // Each wall is one unit wide and stands five units from the last, so an arrow meets the
        // wall of its own case and not one left from an earlier case.
        x += 5.0f;
    }
    auto* melon = Target("Melon", {50, 1.5f, 6});
    // Here the target asks for the hiding through its own flag, not through the tag of what was
    // hit.
    melon->showStuck = false;
    ArrowControls* arrow = ShootFrom(archer, {50, 1.5f, 0}, {0, 0, 1}, 60.0f);
    arrow->Show();
    ASSERT_TRUE(FramesUntil(30, [&] { return arrow->State() == ArrowControls::EState::Stuck; }));
    EXPECT_TRUE(arrow->isHidden);
}

TEST_F(ArrowControlsTest, DesktopSlowMotionEndsWithTheFlightHoweverTheArrowEnds) {
    gui->useEditorControls = true;
    auto* player = StandingArcher("Player");
    player->isPlayer = true;  // the player's arrows take the desktop test controls
    Box("Ground", {0, -0.5f, 20}, {40, 1, 40}, "Terrain");
    struct Case {
        const char* ending;
        Vector3 direction;
        bool clearedAway;  // the stage's end takes every arrow away in flight
    };
    const Case cases[] = {
        {"sticks in the ground", {0, -0.3f, 1}, false},
        {"flies out of the range", {0, 0.3f, 1}, false},
        {"is cleared away in flight", {0, 0.3f, 1}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ending);
        ArrowControls* arrow = ShootFrom(player, {0, 1.5f, 0}, c.direction, 120.0f);
        Ref<ArrowControls> ref(arrow);
        script->PressMouse(MouseButton::Right);  // held down to the end
        Frames(1);
        ASSERT_FLOAT_EQ(engine.time().timeScale, 0.1f);
        // This ending has neither a hit nor a departure from the range, so the slow motion has to
        // be undone by the removal itself.
        if (c.clearedAway) arrows->ClearAllArrows();
        // At a time scale of 0.1 a frame carries a tenth of its usual flight, so 3000 frames are
        // about five seconds of it. A limit chosen for normal speed would run out too early.
        ASSERT_TRUE(FramesUntil(3000, [&] { return !ref || ref->State() == ArrowControls::EState::Stuck; }));
        Frames(1);
        // The button is still down here, so the return to full speed must come from the end of the
        // flight and not from the release, which follows below.
        EXPECT_FLOAT_EQ(engine.time().timeScale, 1.0f);
        script->ReleaseMouse(MouseButton::Right);
        Frames(1);
        // An arrow stuck in the ground may still exist, while the other endings have already
        // destroyed theirs. The check on the Ref keeps this from touching a dead object.
        if (ref) engine.Destroy(&ref->gameObject());
        Frames(1);
    }
}

TEST_F(ArrowControlsTest, ASplashPlaysToItsEndAfterTheArrowHasGoneAndItsSoundSetGoesBackToThePool) {
    auto* archer = StandingArcher();
    Box("Pond", {0, -0.5f, 10}, {40, 1, 40}, "Water");
    ArrowControls* arrow = ShootFrom(archer, {0, 1.5f, 0}, {0, -1, 2}, 30.0f);
    Ref<ArrowControls> ref(arrow);
    // The sound and its pooled set are looked up while the arrow still exists, because both are
    // needed after it has gone and could no longer be reached through it.
    Ref<core::SoundSource> splash = arrow->hitWaterSound;
    ASSERT_TRUE(splash);
    Ref<targets::PoolableObject> sounds = splash->gameObject().parent()->GetComponent<targets::PoolableObject>();
    ASSERT_TRUE(FramesUntil(60, [&] { return arrow->State() == ArrowControls::EState::Stuck; }));
    EXPECT_TRUE(splash->IsPlaying());
    ASSERT_TRUE(FramesUntil(60, [&] { return !ref; }));  // gone after 0.4 s
    ASSERT_TRUE(splash) << "the sound set outlives the arrow";
    EXPECT_TRUE(splash->IsPlaying()) << "the splash is not cut off";
    // The set must stay out of the pool while the splash sounds; handing it to another arrow now
    // would cut the sound off.
    EXPECT_FALSE(sounds->isInPool());
    ASSERT_TRUE(FramesUntil(120, [&] { return !splash->IsPlaying(); }));
    Frames(1);
    EXPECT_TRUE(sounds->isInPool());
}

TEST_F(ArrowControlsTest, ADozenShotsNeedNoMoreSoundSetsThanThePoolMadeAtTheStart) {
    auto* archer = StandingArcher();
    Target("Boar", {3, 1.5f, 10});  // the arrows that strike it stay there
    Box("Ground", {0, -0.5f, 10}, {40, 1, 40}, "Terrain");
    targets::ObjectPool* pool = core::Singletons::arrowSoundsPool();
    const int made = pool->createdCount();
    for (int i = 0; i < 12; ++i) {
        // Even shots go into the ground on the left, odd ones into the board on the right. That
        // gives six arrows that are soon removed and six that stay, so both ways of ending a
        // flight use the pool.
        const Vector3 at = i % 2 ? Vector3(3, 1.5f, 10) : Vector3(-3, 0, 10);
        ArrowControls* arrow = ShootFrom(archer, {0, 1.5f, 0}, at - Vector3(0, 1.5f, 0), 40.0f);
        ASSERT_TRUE(FramesUntil(60, [&] { return arrow->State() == ArrowControls::EState::Stuck; })) << i;
        // Thirty frames outlast the 24 that an arrow stays in the ground, so it is gone before the
        // next shot needs a sound set.
        Frames(30);
    }
    EXPECT_EQ(pool->createdCount(), made);
}

TEST_F(ArrowControlsTest, AnArrowMeasuresItsShaftAndHeadAndSendsStopWatchingOnlyOnce) {
    auto* archer = StandingArcher();
    archer->LoadArrow();
    ArrowControls* arrow = archer->loadedArrowControls.get();
    EXPECT_NEAR(arrow->length, 0.75f, 1e-4f);
    EXPECT_TRUE(arrow->isHidden);
    EXPECT_EQ(arrow->State(), ArrowControls::EState::Loaded);
    EXPECT_EQ(arrows->arrowCount(), 1u);
    arrow->SetScale(2.0f);
    // Doubling the scale must double the length from 0.75 to 1.5, since the depth of sticking is
    // reckoned from the length.
    EXPECT_NEAR(arrow->length, 1.5f, 1e-4f);
    LogCapture capture;
    arrow->SendStopWatching();
    arrow->SendStopWatching();
    // The first call is the legitimate one and logs nothing of this kind; the single error belongs
    // to the second.
    EXPECT_EQ(capture.Count(LogLevel::Error, "SendStopWatching called twice"), 1);
    archer->LoadArrow();  // already loaded: no second arrow
    EXPECT_EQ(arrows->arrowCount(), 1u);
}

}  // namespace
}  // namespace fw::test
