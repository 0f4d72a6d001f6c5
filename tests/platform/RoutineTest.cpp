// Routines and delayed calls against the fixed-step clock.
#include <gtest/gtest.h>

#include <vector>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/RoutineFramePool.h"

namespace fw {
namespace {

// Drives an engine by hand, mostly in fixed steps of 1/60 s, and checks on which frame waiting
// routines and delayed calls go on. Sequencer's routines append the frame count to a list on their
// component, so a test starts one, steps the engine and compares the list or just its length. The
// frame count starts at 0 with each test's own engine, and the expected numbers follow from that.
constexpr float kFrame = 1.0f / 60.0f;

class Sequencer : public Component {
public:
    std::vector<int64_t> frames;  // frame count at each step of the routine
    bool flag = false;

    // The first entry is written during the start, before the wait, and the second only if the
    // wait ends. One entry means started but still waiting or stopped, two mean finished.
    Routine Seconds(float s) {
        frames.push_back(time().frameCount);
        co_await WaitSeconds(s);
        frames.push_back(time().frameCount);
    }
    Routine Frames() {
        co_await NextFrame();
        frames.push_back(time().frameCount);
        co_await WaitFrames(3);
        frames.push_back(time().frameCount);
        co_await WaitUntil([this] { return flag; });
        frames.push_back(time().frameCount);
    }
    Routine Inner() {
        co_await WaitFrames(2);
        frames.push_back(100 + time().frameCount);
    }
    Routine Outer() {
        co_await Inner();
        frames.push_back(time().frameCount);
        co_await Inner();
        frames.push_back(time().frameCount);
    }
    Routine Realtime(float s) {
        co_await WaitSecondsRealtime(s);
        frames.push_back(time().frameCount);
    }
};

class RoutineTest : public ::testing::Test {
protected:
    void SetUp() override { seq = engine.CreateGameObject("S")->AddComponent<Sequencer>(); }
    void Step(int n) {
        for (int i = 0; i < n; ++i) engine.Step(kFrame);
    }
    Engine engine;
    Sequencer* seq = nullptr;
};

TEST_F(RoutineTest, WaitSecondsResumesOnTheFrameGameTimeReachesIt) {
    Step(1);  // frame 1, time 1/60
    seq->StartRoutine(seq->Seconds(1.0f));
    // The wait began at 1/60 s, so frame 60 is only 59/60 s later and the routine must still be
    // waiting.
    Step(59);
    EXPECT_EQ(seq->frames.size(), 1u) << "runs at once up to the first wait";
    Step(1);
    ASSERT_EQ(seq->frames.size(), 2u);
    EXPECT_EQ(seq->frames[1] - seq->frames[0], 60);
}

TEST_F(RoutineTest, GameTimeWaitsFollowTheTimeScaleRealTimeWaitsDoNot) {
    engine.SetTimeScale(0.5f);
    seq->StartRoutine(seq->Seconds(1.0f));
    // Realtime records only its end, so the list reads start of Seconds, end of Realtime, end of
    // Seconds: 0, 60, 120.
    seq->StartRoutine(seq->Realtime(1.0f));
    Step(60);
    ASSERT_EQ(seq->frames.size(), 2u);
    EXPECT_EQ(seq->frames[1], 60) << "the real-time wait ends after 60 frames";
    Step(60);
    ASSERT_EQ(seq->frames.size(), 3u);
    EXPECT_EQ(seq->frames[2], 120) << "the game-time wait takes twice as long at half speed";
}

TEST_F(RoutineTest, FrameWaitsAndPredicates) {
    Step(1);
    seq->StartRoutine(seq->Frames());
    // Started on frame 1: NextFrame ends on 2, WaitFrames(3) on 5, and the predicate stays false
    // through frame 10, so the flag set then is seen on 11.
    Step(1);
    Step(3);
    Step(5);
    seq->flag = true;
    Step(1);
    EXPECT_EQ(seq->frames, (std::vector<int64_t>{2, 5, 11}));
}

TEST_F(RoutineTest, NestedRoutineReturnsToItsCaller) {
    seq->StartRoutine(seq->Outer());
    Step(6);
    // The outer routine goes on in the same frame in which the inner one ends, 2 and then 4,
    // without losing a frame on the way back.
    EXPECT_EQ(seq->frames, (std::vector<int64_t>{102, 2, 104, 4}));
}

TEST_F(RoutineTest, DeactivationEndsRoutinesButDisablingDoesNot) {
    seq->StartRoutine(seq->Seconds(0.1f));
    seq->SetEnabled(false);
    Step(10);
    EXPECT_EQ(seq->frames.size(), 2u) << "a disabled component's routine goes on";
    seq->frames.clear();
    seq->SetEnabled(true);
    seq->StartRoutine(seq->Seconds(0.1f));
    seq->gameObject().SetActive(false);
    // Reactivating does not bring the routine back: 0.1 s is 6 frames, yet after 10 only the start
    // entry is there.
    seq->gameObject().SetActive(true);
    Step(10);
    EXPECT_EQ(seq->frames.size(), 1u) << "deactivating the object ended it";
}

TEST_F(RoutineTest, CannotStartOnInactiveObjectAndDiesWithTheOwner) {
    seq->gameObject().SetActive(false);
    LogCapture capture;
    EXPECT_EQ(seq->StartRoutine(seq->Seconds(0.1f)), 0u);
    EXPECT_EQ(capture.Count(LogLevel::Error, "inactive"), 1);
    seq->gameObject().SetActive(true);
    seq->frames.clear();
    seq->StartRoutine(seq->Seconds(0.5f));
    // The 0.5 s wait would end after 30 frames, so the 60 steps below run well past the point
    // where a surviving routine would resume.
    engine.Destroy(&seq->gameObject());
    Step(60);  // the frame would otherwise resume into freed memory under the sanitizer
    SUCCEED();
}

TEST_F(RoutineTest, StopRoutineByHandle) {
    RoutineId a = seq->StartRoutine(seq->Seconds(0.1f));
    seq->StartRoutine(seq->Seconds(0.1f));
    seq->StopRoutine(a);
    Step(10);
    EXPECT_EQ(seq->frames.size(), 3u) << "two starts, one end";
}

TEST_F(RoutineTest, ARoutineOnAReusedRunnerAnswersOnlyToItsOwnHandle) {
    const RoutineId first = seq->StartRoutine(seq->Seconds(0.05f));
    Step(10);
    ASSERT_EQ(seq->frames.size(), 2u) << "the first one ended and left its runner";
    const RoutineId second = seq->StartRoutine(seq->Seconds(0.1f));
    EXPECT_NE(second, first);
    seq->StopRoutine(first);
    Step(10);
    EXPECT_EQ(seq->frames.size(), 4u) << "stopping the ended routine must not stop the one now on its runner";
}

// Routines with big frames, many at once: more than the spare runners and the pool's first block.
class Crowd : public Component {
public:
    int sum = 0, ended = 0;
    Routine Big(int i) {
        int local[300] = {};  // lives across the wait, so it is in the frame
        local[i % 300] = i;
        co_await NextFrame();
        co_await WaitFrames(i % 3);
        sum += local[i % 300];
        ++ended;
    }
};

TEST_F(RoutineTest, ManyRoutinesAtOnceOutgrowThePoolsFirstBlockAndAllEnd) {
    auto* crowd = engine.CreateGameObject("Crowd")->AddComponent<Crowd>();
    constexpr int kRoutines = 100;  // 100 frames of more than 1 KB: past a 64 KB block
    // The second round starts after the first round's frames have ended, so reuse of their memory
    // is tested too. The numbers 0 to 99 add up to 4950.
    for (int round = 0; round < 2; ++round) {
        crowd->sum = crowd->ended = 0;
        for (int i = 0; i < kRoutines; ++i) crowd->StartRoutine(crowd->Big(i));
        Step(5);
        EXPECT_EQ(crowd->ended, kRoutines) << "round " << round;
        EXPECT_EQ(crowd->sum, kRoutines * (kRoutines - 1) / 2) << "round " << round << ": a frame was overwritten";
    }
    EXPECT_GE(RoutineFramePool::Shared().blockCount(), 2u);
}

TEST_F(RoutineTest, InvokeFiresWhileInactiveAndCancels) {
    int fired = 0, cancelled = 0;
    Step(1);
    seq->Invoke(0.5f, [&] { ++fired; });
    InvokeId c = seq->Invoke(0.5f, [&] { ++cancelled; });
    seq->CancelInvoke(c);
    seq->gameObject().SetActive(false);
    // Called on frame 1 with 0.5 s, which is 30 frames: nothing may fire up to frame 30, and the
    // next step fires it although the object is inactive.
    Step(29);
    EXPECT_EQ(fired, 0);
    Step(1);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(cancelled, 0);
}

TEST_F(RoutineTest, InvokeEndsWithItsOwner) {
    int fired = 0;
    seq->Invoke(0.1f, [&] { ++fired; });
    engine.Destroy(seq);
    Step(20);
    EXPECT_EQ(fired, 0);
}

TEST(FrameClockTest, LongFramesAreCappedAndPhysicsStepsFollowGameTime) {
    Engine engine;
    struct Counter : Component {
        int steps = 0;
        void FixedUpdate() override { ++steps; }
    };
    auto* c = engine.CreateGameObject("C")->AddComponent<Counter>();
    engine.Step(1.0f);  // a stalled frame
    EXPECT_NEAR(engine.time().deltaTime, 1.0f / 3.0f, 1e-6f);
    EXPECT_EQ(c->steps, 16) << "a third of a second of 0.02 s steps";
    c->steps = 0;
    engine.time().fixedDeltaTime = 0.01f;  // as at half speed
    engine.SetTimeScale(0.5f);
    // Fifty frames of 0.02 s at half speed give 0.5 s of game time, or 50 steps of 0.01 s. The
    // stalled frame left 1/3 - 16 * 0.02 = 0.0133 s over, which completes the 51st.
    for (int i = 0; i < 50; ++i) engine.Step(0.02f);
    EXPECT_EQ(c->steps, 51) << "the stalled frame's remainder makes one more";
    EXPECT_NEAR(engine.time().time, 1.0f / 3.0f + 0.5f, 1e-4);
    // The cap does not touch the unscaled clock: it counts the stalled second in full, plus 50 *
    // 0.02 s.
    EXPECT_NEAR(engine.time().unscaledTime, 2.0, 1e-4);
}

}  // namespace
}  // namespace fw
