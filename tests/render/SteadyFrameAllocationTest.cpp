// Steady play allocates nothing per frame: counts the C++ allocations while the demo range runs on
// the GL renderer, after a warm-up that lets every cache and buffer reach its size.
#include <array>
#include <atomic>
#include <cstdlib>
#include <functional>
#include <memory>
#include <new>
#include <string>

#include <gtest/gtest.h>

#include "core/TextFormat.h"
#include "core/TranslationManager.h"
#include "game/DemoRange.h"
#include "platform/Engine.h"
#include "platform/Event.h"
#include "platform/Tween.h"
#include "platform/render/RenderSystem.h"
#include "platform/sdl/GlRenderBackend.h"
#include "platform/sdl/SdlWindow.h"

namespace {
std::atomic<bool> gCounting{false};
std::atomic<long> gAllocations{0};
}  // namespace

namespace {
void* Counted(std::size_t size) {
    if (gCounting.load(std::memory_order_relaxed)) gAllocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}
}  // namespace

// Every plain form, so that each allocation meets its own kind of release.
void* operator new(std::size_t size) {
    if (void* p = Counted(size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    if (void* p = Counted(size)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Counted(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Counted(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace fw {
namespace {

TEST(SteadyFrameAllocationTest, DemoFramesOnTheGlRendererAllocateNothing) {
    SdlWindow window;
    ASSERT_TRUE(window.Open({.width = 960, .height = 540, .vsync = false, .resizable = false}));
    {
        auto backend = std::make_unique<GlRenderBackend>();
        ASSERT_TRUE(backend->Initialise());
        Engine engine;
        engine.AddSystem(std::make_unique<RenderSystem>(std::move(backend), 960, 540));
        game::BuildDemoRange(engine);
        for (int i = 0; i < 240; ++i) engine.Step(1.0f / 60.0f);  // the sparks reach their steady count
        gCounting = true;
        auto probe = std::make_unique<std::string>(100, 'x');  // the counter sees allocations
        gCounting = false;
        ASSERT_GE(gAllocations.load(), 1);
        probe.reset();
        gAllocations = 0;
        gCounting = true;
        for (int i = 0; i < 60; ++i) engine.Step(1.0f / 60.0f);
        gCounting = false;
        EXPECT_EQ(gAllocations.load(), 0);
    }
    window.Close();
}

// The bow's field of view eases at every touch: once one tween has run, the next ones and their
// frames reuse its storage.
TEST(SteadyFrameAllocationTest, AFloatTweenAfterTheFirstAllocatesNothing) {
    Engine engine;
    GameObject* owner = engine.CreateGameObject("Bow");
    float fov = 60.0f;
    TweenOptions options;
    options.duration = 0.25f;
    options.ease = Ease::InOutSine;
    auto ease = [&](float to) {
        engine.tweens().Float(*owner, nullptr, "fov", [&fov] { return fov; }, [&fov](float v) { fov = v; }, to,
                              options);
        for (int i = 0; i < 30; ++i) engine.Step(1.0f / 60.0f);
    };
    ease(40.0f);
    ASSERT_FLOAT_EQ(fov, 40.0f);
    gAllocations = 0;
    gCounting = true;
    ease(50.0f);
    engine.tweens().Float(*owner, nullptr, "fov", [&fov] { return fov; }, [&fov](float v) { fov = v; }, 55.0f,
                          options);
    engine.tweens().StopAll(*owner);  // stopped ones are reused too
    ease(60.0f);
    gCounting = false;
    EXPECT_EQ(gAllocations.load(), 0);
    EXPECT_FLOAT_EQ(fov, 60.0f);
}

// What a hit, a shot or a score text does in play, each done once to warm it and then counted: the
// engine's shared mechanisms allocate nothing the second time.
class Sparks : public Component {
public:
    int ended = 0;
    Routine Inner() { co_await NextFrame(); }
    Routine Burst(int frames) {
        co_await WaitFrames(frames);
        co_await Inner();
        ++ended;
    }
};

TEST(SteadyFrameAllocationTest, SharedMechanismsAllocateNothingOnceWarm) {
    Engine engine;
    GameObject* board = engine.CreateGameObject("AnimalFlipBoardTargetWithALongName");
    engine.CreateGameObject("Stand", &board->transform());
    auto* sparks = board->AddComponent<Sparks>();
    Event<int> hit;
    std::array<float, 12> look{};  // a listener's closure too big for std::function's own room
    float seen = 0.0f;
    hit.Attach([&seen, look](int points) { seen = look[11] + float(points); });
    core::TranslationManager table;
    table.LoadLanguageFromText("English", "Key\tEnglish\n-\nDistanceBonus\tDistance bonus +{0}\n");
    std::string text;
    text.reserve(64);
    struct Case {
        const char* what;
        std::function<void()> act;
    };
    const Case cases[] = {
        {"routines started and run to their end, one nested",
         [&] {
             for (int i = 0; i < 3; ++i) sparks->StartRoutine(sparks->Burst(i));
             for (int i = 0; i < 5; ++i) engine.Step(1.0f / 60.0f);
         }},
        {"an event raised to a listener with a big closure", [&] { hit.Raise(20); }},
        {"lookups by a long name and by path",
         [&] {
             EXPECT_EQ(engine.Find("AnimalFlipBoardTargetWithALongName"), board);
             EXPECT_NE(engine.Find("AnimalFlipBoardTargetWithALongName/Stand"), nullptr);
         }},
        {"a tag given and taken back",
         [&] {
             board->SetTag("MainCamera");
             EXPECT_EQ(engine.FindWithTag("MainCamera"), board);
             board->SetTag("Untagged");
         }},
        {"a translated text filled into a kept buffer",
         [&] { core::FormatTextInto(text, table.GetText("DistanceBonus"), {"12"}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.act();
        gAllocations = 0;
        gCounting = true;
        c.act();
        gCounting = false;
        EXPECT_EQ(gAllocations.load(), 0);
    }
    EXPECT_EQ(sparks->ended, 6);
    EXPECT_FLOAT_EQ(seen, 20.0f);
    EXPECT_EQ(text, "Distance bonus +12");
}

}  // namespace
}  // namespace fw
