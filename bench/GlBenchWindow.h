#pragma once
// An offscreen SDL window with the GL renderer on an engine, for the renderer benchmarks, and the
// frame timer they share. SDL_VIDEODRIVER defaults to "offscreen" so no display is needed.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "platform/Engine.h"
#include "platform/render/RenderSystem.h"
#include "platform/sdl/GlRenderBackend.h"
#include "platform/sdl/SdlWindow.h"

namespace fw::bench {

struct FrameTimes {
    int frames = 0;
    double wallSeconds = 0;      // whole frames: engine step, drawing and swap
    double submitSeconds = 0;    // building and submitting the frame (renderer CPU time, GL calls included)
    double prepareSeconds = 0;   // the renderer's own code outside the driver
    double finishSeconds = 0;    // waiting in glFinish for the driver to draw
    double swapSeconds = 0;
    double updateSeconds = 0;    // the engine's own frame work outside the renderer
    long long drawCalls = 0;
    long long triangles = 0;

    void Print(const char* what) const {
        const double n = frames > 0 ? frames : 1;
        std::printf("%s: %.1f fps over %d frames; per frame %.2f ms: renderer %.2f ms (own code outside GL %.2f ms), "
                    "driver finish %.2f ms, swap %.2f ms, engine update %.2f ms; %.0f draw calls, %.0f triangles\n",
                    what, frames / wallSeconds, frames, wallSeconds / n * 1e3, submitSeconds / n * 1e3,
                    prepareSeconds / n * 1e3,
                    finishSeconds / n * 1e3, swapSeconds / n * 1e3, updateSeconds / n * 1e3, drawCalls / n,
                    triangles / n);
    }
};

class GlBench {
public:
    GlBench(int width, int height) : width_(width), height_(height) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        if (!window.Open({.width = width, .height = height, .vsync = false, .resizable = false})) std::exit(1);
        Fresh();
        std::printf("GL: %s\n", window.description().c_str());
    }
    // A new engine drawing into the same window, the old one (and its GL objects) gone first.
    void Fresh() {
        engine.reset();
        auto b = std::make_unique<GlRenderBackend>();
        if (!b->Initialise()) std::exit(1);
        backend = b.get();
        engine = std::make_unique<Engine>();
        render = engine->AddSystem(std::make_unique<RenderSystem>(std::move(b), width_, height_));
    }
    ~GlBench() {
        engine.reset();
        window.Close();
    }

    // Steps and swaps frames at 1/60 s; with finish, the driver's drawing is waited for and timed apart.
    FrameTimes Run(int frames, bool finish, bool flush = true) {
        using Clock = std::chrono::steady_clock;
        backend->finishEachFrame = finish;
        backend->flushEachFrame = flush;
        FrameTimes t;
        auto start = Clock::now();
        for (int i = 0; i < frames; ++i) {
            auto a = Clock::now();
            engine->Step(1.0f / 60.0f);
            auto b = Clock::now();
            window.Swap();
            auto c = Clock::now();
            const RenderStats& s = render->stats();
            t.submitSeconds += s.submitSeconds;
            t.prepareSeconds += s.prepareSeconds;
            t.finishSeconds += s.finishSeconds;
            t.updateSeconds += std::chrono::duration<double>(b - a).count() - s.submitSeconds - s.finishSeconds;
            t.swapSeconds += std::chrono::duration<double>(c - b).count();
            t.drawCalls += s.drawCalls;
            t.triangles += s.triangles;
        }
        t.frames = frames;
        t.wallSeconds = std::chrono::duration<double>(Clock::now() - start).count();
        return t;
    }

    SdlWindow window;
    GlRenderBackend* backend = nullptr;
    std::unique_ptr<Engine> engine;
    RenderSystem* render = nullptr;

private:
    int width_, height_;
};

}  // namespace fw::bench
