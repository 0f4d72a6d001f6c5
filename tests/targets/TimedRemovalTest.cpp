// Objects that remove themselves after a while: destroyed once after start, switched off after every
// switching on, or destroyed after a countdown of play that stands still while the stage is paused.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "TargetScene.h"
#include "targets/AutoDestroy.h"
#include "targets/AutoDisable.h"
#include "targets/SelfDestruct.h"

namespace fw::targets::test {
namespace {

struct RemovalCase {
    const char* name;
    std::function<void(GameObject&)> add;
    float pauseFrom = -1.0f, pauseFor = 0.0f;  // seconds into the run; a pause of the stage
    float stillThereAt;                        // seconds: present (and on)
    float goneAt;                              // seconds: destroyed or switched off; < 0: never
    bool switchesOff = false;                  // off rather than destroyed
};

class TimedRemoval : public TargetScene, public ::testing::WithParamInterface<RemovalCase> {};

TEST_P(TimedRemoval, GoesAtItsTimeAndNotBefore) {
    const RemovalCase& c = GetParam();
    // Made switched off and set up before it wakes, as a scene's object is.
    GameObject* g = engine.CreateGameObject("Effect");
    g->SetActive(false);
    c.add(*g);
    g->SetActive(true);
    Ref<GameObject> ref(g);
    auto present = [&] { return ref && !ref->isDestroyed() && ref->activeSelf(); };
    const float end = (c.goneAt > 0.0f ? c.goneAt : 10.0f) + 0.1f;
    bool wasThere = false;
    for (float t = 0.0f; t < end; t += kFrame) {
        if (c.pauseFrom >= 0.0f && std::abs(t - c.pauseFrom) < 0.5f * kFrame) gameManager->Pause();
        if (c.pauseFrom >= 0.0f && std::abs(t - c.pauseFrom - c.pauseFor) < 0.5f * kFrame) gameManager->Unpause();
        Step();
        if (std::abs(t - c.stillThereAt) < 0.5f * kFrame) wasThere = present();
    }
    EXPECT_TRUE(wasThere);
    if (c.goneAt < 0.0f) {
        EXPECT_TRUE(present());
    } else if (c.switchesOff) {
        ASSERT_TRUE(ref);
        EXPECT_FALSE(ref->activeSelf());
    } else {
        EXPECT_FALSE(ref);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, TimedRemoval,
    ::testing::Values(
        RemovalCase{"AutoDestroyByDefaultAfterHalfASecond", [](GameObject& g) { g.AddComponent<AutoDestroy>(); }, -1, 0,
                    0.4f, 0.55f},
        RemovalCase{"AutoDestroyAfterItsTime", [](GameObject& g) { g.AddComponent<AutoDestroy>()->time = 2.0f; }, -1, 0,
                    1.9f, 2.05f},
        // Paused or not, the clock of an AutoDestroy is the game's.
        RemovalCase{"AutoDestroyDoesNotWaitForAPause", [](GameObject& g) { g.AddComponent<AutoDestroy>()->time = 2.0f; },
                    0.5f, 5.0f, 1.9f, 2.05f},
        RemovalCase{"AutoDisableSwitchesOff", [](GameObject& g) { g.AddComponent<AutoDisable>()->time = 1.0f; }, -1, 0,
                    0.9f, 1.05f, true},
        RemovalCase{"SelfDestructAfterItsPlayTime",
                    [](GameObject& g) { g.AddComponent<SelfDestruct>()->timeToDestruction = 1.0f; }, -1, 0, 0.9f, 1.05f},
        // Paused for two seconds: it goes two seconds later.
        RemovalCase{"SelfDestructWaitsOutAPause",
                    [](GameObject& g) { g.AddComponent<SelfDestruct>()->timeToDestruction = 1.0f; }, 0.5f, 2.0f, 2.9f,
                    3.05f},
        RemovalCase{"SelfDestructOfZeroNeverGoes", [](GameObject& g) { g.AddComponent<SelfDestruct>(); }, -1, 0, 5.0f,
                    -1.0f}),
    [](const auto& param) { return std::string(param.param.name); });

// A splash that is reused: each time it is switched on it has its whole time again, also when it is
// switched on again before it went off by itself.
TEST(AutoDisableTest, SwitchedOnAgainItStaysItsWholeTimeAgain) {
    Engine engine;
    GameObject* splash = engine.CreateGameObject("Splash");
    auto* off = splash->AddComponent<AutoDisable>();
    auto step = [&](float seconds) {
        for (int i = 0; i < int(seconds / kFrame + 0.5f); ++i) engine.Step(kFrame);
    };
    step(0.6f);
    ASSERT_FALSE(splash->activeSelf());
    splash->SetActive(true);
    EXPECT_NEAR(off->restTime, off->time, 1e-6f);
    step(0.3f);
    splash->SetActive(false);
    splash->SetActive(true);
    step(0.4f);
    EXPECT_TRUE(splash->activeSelf()) << "the second switching on did not start its time over";
    step(0.15f);
    EXPECT_FALSE(splash->activeSelf());
}

}  // namespace
}  // namespace fw::targets::test
