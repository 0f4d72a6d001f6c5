/*
 * Checks how a time warp turns into the engine's time scale and fixed step, and how the eased
 * warps in and out run. The fixture puts a TimeManager into a bare engine and records its three
 * events, so a test can step whole frames and then compare values and event counts. Eased warps
 * advance in real time and write through the same setter as a direct change, so they raise the
 * same change event. The normal time has to be set before a warp out, because it is the value the
 * warp ends on.
 */
#include "core/TimeManager.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "platform/Engine.h"
#include "platform/Log.h"

namespace fw::core {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class TimeManagerTest : public ::testing::Test {
protected:
    TimeManagerTest() {
        object = engine.CreateGameObject("TimeManager");
        manager = object->AddComponent<TimeManager>();
        // Records the fraction of each change in order, so tests can check both how many there
        // were and which way they went.
        manager->OnTimeWarpChangedEvent.Attach([this](float f) { changes.push_back(f); });
        manager->OnTimeWarpedInEvent.Attach([this] { ++warpedIn; });
        manager->OnTimeWarpedOutEvent.Attach([this] { ++warpedOut; });
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step(kFrame);
    }

    Engine engine;
    GameObject* object = nullptr;
    TimeManager* manager = nullptr;
    std::vector<float> changes;
    int warpedIn = 0;
    int warpedOut = 0;
};

// The instance is withdrawn when the object is freed, hence the step after Destroy.
TEST_F(TimeManagerTest, PublishesItselfAndWithdrawsWhenDestroyed) {
    EXPECT_EQ(TimeManager::Instance(), manager);
    engine.Destroy(object);
    engine.Step(kFrame);
    EXPECT_EQ(TimeManager::Instance(), nullptr);
}

TEST_F(TimeManagerTest, WritingTheWarpSetsScaleStepAndRaisesTheFraction) {
    // The fraction is (warp - 0.3) / 0.7, which gives 0 at slow motion and 1 at normal speed, and
    // it is not clamped. The step is 0.02 times the scale: a warp of 0.5 gives 0.2 / 0.7, about
    // 0.286, and a step of 0.01.
    struct Case {
        float warp, fraction, scale, step;
    };
    const Case cases[] = {
        {0.3f, 0.0f, 0.3f, 0.006f},
        {1.0f, 1.0f, 1.0f, 0.02f},
        {0.5f, 0.2f / 0.7f, 0.5f, 0.01f},
        {0.1f, (0.1f - 0.3f) / 0.7f, 0.1f, 0.002f},  // below slow motion: a negative fraction
        {2.0f, 1.7f / 0.7f, 2.0f, 0.04f},
        // The engine takes no negative scale: the step follows the scale it took, never below 0.
        {-1.0f, -1.3f / 0.7f, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.warp);
        changes.clear();
        manager->SetTimeWarp(c.warp);
        // The manager keeps the warp as asked, even -1, while the engine's scale stops at 0.
        EXPECT_FLOAT_EQ(manager->timeWarp(), c.warp);
        EXPECT_FLOAT_EQ(engine.time().timeScale, c.scale);
        EXPECT_FLOAT_EQ(engine.time().fixedDeltaTime, c.step);
        ASSERT_EQ(changes.size(), 1u);
        EXPECT_NEAR(changes[0], c.fraction, 1e-6f);
    }
}

TEST_F(TimeManagerTest, ANonFiniteWarpIsRefusedWithAWarning) {
    // A warp other than the default, so a refused write that fell back to 1 would be noticed.
    manager->SetTimeWarp(0.5f);
    changes.clear();
    LogCapture log;
    manager->SetTimeWarp(std::numeric_limits<float>::quiet_NaN());
    manager->SetTimeWarp(std::numeric_limits<float>::infinity());
    EXPECT_EQ(log.Count(LogLevel::Warning, "TimeManager: ignoring a time warp"), 2);
    // A refused warp raises no event either, so listeners never receive a NaN or infinite
    // fraction.
    EXPECT_TRUE(changes.empty());
    EXPECT_FLOAT_EQ(manager->timeWarp(), 0.5f);
    EXPECT_FLOAT_EQ(engine.time().timeScale, 0.5f);
    EXPECT_FLOAT_EQ(engine.time().fixedDeltaTime, 0.01f);
}

TEST_F(TimeManagerTest, WarpInEasesToSlowMotionInRealTimeThroughTheSetter) {
    manager->WarpInTime();
    // 0.29 s of real time is 17.4 frames: not done after 17 even though game time has slowed.
    Frames(17);
    EXPECT_EQ(warpedIn, 0);
    EXPECT_GT(manager->timeWarp(), TimeManager::kSlowTime);
    // The 18th frame brings 0.3 seconds, past 0.29, and the warp must land exactly on the slow
    // time without overshooting.
    Frames(1);
    EXPECT_EQ(warpedIn, 1);
    EXPECT_FLOAT_EQ(manager->timeWarp(), TimeManager::kSlowTime);
    EXPECT_FLOAT_EQ(engine.time().timeScale, TimeManager::kSlowTime);
    EXPECT_FLOAT_EQ(engine.time().fixedDeltaTime, TimeManager::kSlowTime * 0.02f);
    // Every frame went through the setter, linearly and downwards, ending at fraction 0.
    ASSERT_EQ(changes.size(), 18u);
    for (size_t i = 1; i < changes.size(); ++i) EXPECT_LT(changes[i], changes[i - 1]);
    // The first frame covers 0.0167 of 0.29 seconds, so the fraction falls from 1 to about 0.943.
    EXPECT_NEAR(changes[0], 1.0f - (1.0f / 60.0f) / 0.29f, 1e-4f);
    EXPECT_FLOAT_EQ(changes.back(), 0.0f);
    // Further frames must neither raise the finished event again nor write the warp.
    Frames(5);
    EXPECT_EQ(warpedIn, 1);
    EXPECT_EQ(changes.size(), 18u);
}

TEST_F(TimeManagerTest, WarpOutReturnsToTheNormalTimeSetBefore) {
    // Starts in slow motion, so the warp has a real distance to cover back to 1.
    manager->SetTimeWarp(TimeManager::kSlowTime);
    manager->SetNormalTime(1.0f);
    manager->WarpOutTime();
    Frames(29);  // 0.483 s
    EXPECT_EQ(warpedOut, 0);
    // The 30th frame reaches half a second, which ends the warp.
    Frames(1);
    EXPECT_EQ(warpedOut, 1);
    EXPECT_EQ(warpedIn, 0);
    EXPECT_FLOAT_EQ(manager->timeWarp(), 1.0f);
    EXPECT_FLOAT_EQ(engine.time().fixedDeltaTime, 0.02f);
}

TEST_F(TimeManagerTest, WarpOutWithoutANormalTimeStopsTheClock) {
    // The normal time starts at 0: callers must set it first.
    EXPECT_FLOAT_EQ(manager->normalTime(), 0.0f);
    // Eases from 1 down to the unset normal time of 0, and still reports that it has finished.
    manager->WarpOutTime();
    Frames(30);
    EXPECT_EQ(warpedOut, 1);
    EXPECT_FLOAT_EQ(engine.time().timeScale, 0.0f);
    EXPECT_FLOAT_EQ(engine.time().fixedDeltaTime, 0.0f);
}

TEST_F(TimeManagerTest, WarpOutFinishesFromAStoppedClock) {
    // At scale 0 game time stands still, so a warp timed by it would never end. Real time lets it
    // finish.
    manager->SetTimeWarp(0.0f);
    manager->SetNormalTime(1.0f);
    manager->WarpOutTime();
    Frames(30);
    EXPECT_EQ(warpedOut, 1);
    EXPECT_FLOAT_EQ(engine.time().timeScale, 1.0f);
}

TEST_F(TimeManagerTest, ANewWarpDoesNotStopOneRunning) {
    manager->SetNormalTime(1.0f);
    manager->WarpInTime();
    manager->WarpOutTime();
    // Both tweens run side by side and write the same warp. The warp in ends at frame 18 and the
    // warp out at frame 30, so both events are raised and the later one leaves the warp at 1.
    EXPECT_EQ(engine.tweens().CountOf(*object), 2);
    Frames(30);
    EXPECT_EQ(warpedIn, 1);
    EXPECT_EQ(warpedOut, 1);
    EXPECT_FLOAT_EQ(manager->timeWarp(), 1.0f);
}

TEST_F(TimeManagerTest, AManagerDestroyedMidWarpRaisesNothing) {
    manager->WarpInTime();
    // Five frames are well short of the 18 a warp in takes, so the tween is still running when its
    // object is destroyed.
    Frames(5);
    engine.Destroy(object);
    Frames(30);
    EXPECT_EQ(warpedIn, 0);
    // The tween must go with its object; left running, it would write to a freed manager.
    EXPECT_EQ(engine.tweens().size(), 0u);
}

}  // namespace
}  // namespace fw::core
