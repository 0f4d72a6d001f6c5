// The demo range at 960×540: on the GL renderer (offscreen driver), frames per second with the
// renderer's CPU time, the driver's drawing time and the swap apart; and on the headless renderer,
// what the engine costs without drawing.
#include <chrono>
#include <cstdio>

#include "GlBenchWindow.h"
#include "game/DemoRange.h"
#include "platform/null/NullRenderBackend.h"

int main() {
    {
        fw::bench::GlBench gl(960, 540);
        fw::game::BuildDemoRange(*gl.engine);
        gl.Run(60, false);
        gl.Run(300, false).Print("demo, GL offscreen, flushed per frame");
        gl.Run(300, true).Print("demo, GL offscreen, finished per frame");
    }
    fw::Engine engine;
    auto* render = engine.AddSystem(
        std::make_unique<fw::RenderSystem>(std::make_unique<fw::NullRenderBackend>(), 960, 540));
    fw::game::BuildDemoRange(engine);
    for (int i = 0; i < 60; ++i) engine.Step(1.0f / 60.0f);
    const int frames = 3000;
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) engine.Step(1.0f / 60.0f);
    double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("demo, headless renderer: %.0f frames per second, %.3f ms per frame, %d renderers in view\n",
                frames / s, s / frames * 1e3, render->stats().objectsDrawn);
    return 0;
}
