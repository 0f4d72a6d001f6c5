// The demo range on the headless renderer, stepped at 1/60 s.
#include "game/DemoRange.h"

#include <gtest/gtest.h>

#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/null/NullRenderBackend.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/ScreenText.h"
#include "platform/render/TextMesh.h"

namespace fw::game {
namespace {

// Each test builds its own demo range in a fresh engine and moves time on by hand through Frames,
// so results depend on the number of steps and not on the speed of the machine.
class DemoRangeTest : public ::testing::Test {
protected:
    DemoRangeTest() {
        render = engine.AddSystem(std::make_unique<RenderSystem>(std::make_unique<NullRenderBackend>(), 960, 540));
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step(1.0f / 60.0f);
    }
    Engine engine;
    RenderSystem* render = nullptr;
    // Only the look test connects this to the camera; it changes the value between calls of
    // Frames.
    Vector2 look{0, 0};  // degrees per frame handed to the camera
};

TEST_F(DemoRangeTest, TheDeerStandsInViewOnTheGroundAndTheTitleTurns) {
    DemoRange demo = BuildDemoRange(engine);
    ASSERT_TRUE(demo.camera);
    EXPECT_EQ(Camera::main(), demo.camera.get());
    Vector3 foot = demo.deerBoard->transform().position();
    // Compares with the ground height at the deer's own x and z, so the check holds on uneven
    // ground.
    EXPECT_NEAR(foot.y, DemoGroundHeight(foot.x, foot.z), 1e-4f);
    Vector3 s = demo.camera->WorldToScreenPoint(foot + Vector3(0, 1, 0));
    // The z of a screen point is the distance in front of the camera. A negative value would mean
    // behind it, where x and y say nothing about being in view.
    EXPECT_GT(s.z, 5.0f);
    EXPECT_TRUE(demo.camera->pixelRect().Contains({s.x, s.y}));

    float before = demo.title->transform().eulerAngles().y;
    Frames(60);
    // Sixty frames are one second, so the title turns at 30 degrees a second. DeltaAngle takes
    // care of the wrap: from 350 to 20 degrees is 30, not -330.
    EXPECT_NEAR(math::DeltaAngle(before, demo.title->transform().eulerAngles().y), 30.0f, 0.5f);
    EXPECT_NE(demo.frameTime->text.find("ms"), std::string::npos);
    EXPECT_FLOAT_EQ(demo.frameTime->position.y, 540.0f - 12.0f) << "pinned to the top-left corner";
}

TEST_F(DemoRangeTest, TheBackKeyEndsTheDemo) {
    BuildDemoRange(engine);
    Frames(2);
    EXPECT_FALSE(engine.device().quitRequested());
    // The key is put in between two frames, so a further step is needed before the demo can act on
    // it.
    engine.input().KeyPressed(Key::Escape);
    Frames(1);
    EXPECT_TRUE(engine.device().quitRequested());
}

TEST_F(DemoRangeTest, TheSoundEmitterCirclesTheCamera) {
    DemoRange demo = BuildDemoRange(engine);
    const Vector3 eye = demo.camera->transform().position();
    Frames(1);
    Vector3 first = demo.soundEmitter->transform().position();
    Frames(60);
    Vector3 later = demo.soundEmitter->transform().position();
    // Height is left out on both sides, so this measures the radius of the circle in the ground
    // plane. It is taken twice, to show that the distance holds while the emitter moves.
    EXPECT_NEAR(math::Distance(math::Horizontal(first), math::Horizontal(eye)), 6.0f, 1e-3f);
    EXPECT_NEAR(math::Distance(math::Horizontal(later), math::Horizontal(eye)), 6.0f, 1e-3f);
    EXPECT_GT(math::Distance(first, later), 1.0f) << "it moves, so its sound pans";
}

TEST_F(DemoRangeTest, LookInputTurnsTheViewWithinItsPitchLimits) {
    // The camera gets a function, not a value. It reads look through the fixture, so assigning to
    // look later steers the view.
    DemoRange demo = BuildDemoRange(engine, [this] { return look; });
    Frames(1);
    look = {2.0f, 0.0f};
    Frames(45);  // 90 degrees to the right
    Vector3 forward = demo.camera->transform().forward();
    EXPECT_GT(forward.x, 0.99f);
    look = {0.0f, 5.0f};
    Frames(60);  // far more than the limit upwards
    // Looking up is a negative pitch, and angles read back from 0 to 360, so the limit of -60
    // shows as 300. The input asked for 60 x 5 = 300 degrees, far past it.
    EXPECT_NEAR(demo.camera->transform().eulerAngles().x, 360.0f - 60.0f, 0.01f);
    // At 60 degrees up the forward direction has y = sin 60, about 0.87.
    EXPECT_GT(demo.camera->transform().forward().y, 0.8f);
}

}  // namespace
}  // namespace fw::game
