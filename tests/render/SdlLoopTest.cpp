// The window loop's handling of window events: focus, minimising, resizing and closing.
#include "platform/sdl/SdlLoop.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <utility>

#include "platform/Engine.h"
#include "platform/null/NullRenderBackend.h"
#include "platform/render/RenderSystem.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SdlWindow.h"

namespace fw {
namespace {

// Drives the window loop with a real SDL window and a null render backend, so that no picture is
// drawn. Tests put events in SDL's own queue, PumpEvents takes them out, and the results are read
// from its return value, the loop's paused state, the render system's screen size or the engine's
// input. Other tests let Run advance the engine by fixed steps and compare its clock. The frame
// rate tests at the end call static functions and need neither window nor engine.
class SdlLoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(window.Open({.width = 320, .height = 200, .vsync = false}));
        // The engine owns the render system and this pointer only borrows it. Its size starts at 1
        // by 1, so a later 320 by 200 can only have come from the window.
        render = engine.AddSystem(std::make_unique<RenderSystem>(std::make_unique<NullRenderBackend>(), 1, 1));
        loop = std::make_unique<SdlLoop>(engine, window, *render);
        // Opening the window queues events of its own. They are gathered and thrown away here, or
        // they would upset the tests that count events or check the pause state.
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    void TearDown() override {
        // The loop was built on the window, so it goes before the window is closed.
        loop.reset();
        window.Close();
    }
    void PushWindowEvent(Uint8 kind) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = kind;
        // SDL copies the event into its queue, so a local one is enough; the ID ties it to this
        // fixture's window.
        e.window.windowID = SDL_GetWindowID(window.handle());
        SDL_PushEvent(&e);
    }

    SdlWindow window;
    Engine engine;
    RenderSystem* render = nullptr;
    std::unique_ptr<SdlLoop> loop;
};

TEST_F(SdlLoopTest, TheScreenSizeComesFromTheWindow) {
    EXPECT_EQ(render->screen().width, 320);
    EXPECT_EQ(render->screen().height, 200);
}

TEST_F(SdlLoopTest, FocusLossPausesUntilTheFocusReturns) {
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    EXPECT_TRUE(loop->PumpEvents(true));
    EXPECT_TRUE(loop->paused());
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    loop->PumpEvents(true);
    EXPECT_FALSE(loop->paused());
    PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    loop->PumpEvents(true);
    EXPECT_TRUE(loop->paused());
    PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    loop->PumpEvents(true);
    EXPECT_FALSE(loop->paused());
}

TEST_F(SdlLoopTest, ScreenshotRunsIgnoreTheFocus) {
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    loop->PumpEvents(false);
    EXPECT_FALSE(loop->paused());
}

TEST_F(SdlLoopTest, EveryEventIsOfferedToTheInputListenerAndQuitEndsTheLoop) {
    int seen = 0;
    loop->onEvent = [&](const SDL_Event&) { ++seen; };
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_FALSE(loop->PumpEvents(true));
    // The focus event and the quit event: the listener is offered even the one that ends the loop.
    EXPECT_EQ(seen, 2);
}

TEST_F(SdlLoopTest, EscapeIsTheBackKeyAndOnlyClosingTheWindowEndsTheLoop) {
    SdlInput input(engine.input());
    // The listener refers to the local input, so events may be pumped only while this test's body
    // runs.
    loop->onEvent = [&](const SDL_Event& e) { input.HandleEvent(e); };
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
    key.key.keysym.sym = SDLK_ESCAPE;
    key.key.windowID = SDL_GetWindowID(window.handle());
    SDL_PushEvent(&key);
    EXPECT_TRUE(loop->PumpEvents(true)) << "Escape does not end the game";
    engine.Step(1.0f / 60.0f);
    EXPECT_TRUE(engine.input().backKeyDown()) << "the game sees its back key";
    PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
    EXPECT_FALSE(loop->PumpEvents(true));
}

TEST_F(SdlLoopTest, ResizingToNothingSuspendsDrawingWithoutACrash) {
    SDL_SetWindowSize(window.handle(), 0, 0);
    PushWindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED);
    loop->PumpEvents(true);
    int w = 0, h = 0;
    // A window need not accept a size of 0 by 0, so the expected size is read back from it; zero
    // is then set directly on the render system.
    window.DrawableSize(w, h);
    EXPECT_EQ(render->screen().width, w);
    EXPECT_EQ(render->screen().height, h);
    render->SetScreenSize(0, 0);
    engine.Step(1.0f / 60.0f);
    EXPECT_EQ(render->stats().camerasDrawn, 0);
    SDL_SetWindowSize(window.handle(), 640, 360);
    PushWindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED);
    loop->PumpEvents(true);
    EXPECT_EQ(render->screen().width, 640);
    EXPECT_EQ(render->screen().height, 360);
}

TEST_F(SdlLoopTest, FixedStepRunAdvancesExactlyOneSixtiethPerFrame) {
    EXPECT_EQ(loop->Run({.frames = 30, .fixedStep = true, .frameCap = false}), 0);
    EXPECT_EQ(engine.time().frameCount, 30);
    // 30 frames of 1/60 s make 0.5 s, however long the run really took.
    EXPECT_NEAR(engine.time().time, 0.5, 1e-6);
}

TEST_F(SdlLoopTest, AFixedStepRunAtThirtyAdvancesOneThirtiethPerFrame) {
    EXPECT_EQ(loop->Run({.frames = 30, .fixedStep = true, .frameCap = false, .fps = 30}), 0);
    EXPECT_NEAR(engine.time().time, 1.0, 1e-5);
}

// A runFps of 0 means that the run asks for no rate, and a cap of 0 that there is no cap.
struct RateCase {
    int runFps, target, cap, expected;
};

TEST(SdlLoopFrameRateTest, TheRunsOwnRateElseTheGamesTargetWithinTheCap) {
    const RateCase cases[] = {
        {0, 60, 0, 60},   // nothing asked beyond the game's 60
        {0, 60, 30, 30},  // the battery setting caps it
        {0, 20, 30, 20},  // a game asking for less keeps to it
        {30, 60, 0, 30},  // --fps 30 for this run
        {60, 60, 30, 60}, // --fps 60 overrides the kept battery setting
        {0, 0, 0, 1},     // a target of nothing still runs
    };
    for (const RateCase& c : cases) {
        Time time;
        time.targetFrameRate = c.target;
        time.frameRateCap = c.cap;
        EXPECT_EQ(SdlLoop::FrameRate({.fps = c.runFps}, time), c.expected)
            << "fps " << c.runFps << ", target " << c.target << ", cap " << c.cap;
    }
}

TEST(SdlLoopFrameRateTest, TheBrowserSkipsRepaintsBelowTheScreensSixty) {
    // Pairs of frame rate and repaints per frame, from 60 divided by the rate: 25 gives 2.4, so 2,
    // and 45 gives 1.33, so 1. The result stays at least 1 for 120, and a rate of 0 counts as 1,
    // giving 60.
    const std::pair<int, int> cases[] = {{60, 1}, {120, 1}, {30, 2}, {20, 3}, {45, 1}, {25, 2}, {1, 60}, {0, 60}};
    for (const auto& [rate, repaints] : cases) {
        EXPECT_EQ(SdlLoop::RepaintsPerFrame(rate), repaints) << rate << " frames a second";
    }
}

}  // namespace
}  // namespace fw
