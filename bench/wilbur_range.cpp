// The Wilbur range: how long it takes to build (the loading menu covers it) and how fast the player's
// view of it draws at 960×540 on the GL renderer (offscreen driver).
//
//   bench_wilbur_range [FRAMES [WxH]]
// draws only FRAMES finished frames of the view at that size: under valgrind --tool=callgrind, the
// instructions of a run of 2N frames less those of a run of N are what N frames cost, on every thread
// of the driver, the same on a busy machine as on an idle one.
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "GlBenchWindow.h"
#include "game/RangeLayout.h"
#include "game/WilburScene.h"
#include "platform/GameObject.h"
#include "platform/null/NullRenderBackend.h"
#include "platform/render/Camera.h"

namespace {

fw::game::RangeLayout Layout(fw::Engine& engine) {
    std::string error;
    auto layout = fw::game::ParseRangeLayout(engine.resources().LoadText("Levels/Wilbur.json"), error);
    if (!layout) std::fprintf(stderr, "Levels/Wilbur.json: %s\n", error.c_str());
    return layout ? *layout : fw::game::RangeLayout{};
}

}  // namespace

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::atoi(argv[1]) : 0;
    int width = 960, height = 540;
    if (argc > 2 && std::sscanf(argv[2], "%dx%d", &width, &height) != 2) return 2;
    if (frames > 0) {
        fw::bench::GlBench gl(width, height);
        fw::game::BuiltRange range = fw::game::BuildWilburRange(*gl.engine, Layout(*gl.engine));
        fw::GameObject* eye = gl.engine->CreateGameObject("Main Camera");
        eye->transform().SetPosition(range.playerEye);
        eye->transform().SetEulerAngles({5.0f, 0.0f, 0.0f});
        eye->AddComponent<fw::Camera>()->farClipPlane = 800.0f;
        gl.Run(frames, true).Print("Wilbur range, GL offscreen, finished per frame");
        return 0;
    }
    {
        fw::Engine engine;
        engine.AddSystem(std::make_unique<fw::RenderSystem>(std::make_unique<fw::NullRenderBackend>(), 960, 540));
        const fw::game::RangeLayout layout = Layout(engine);
        const int builds = 5;
        auto start = std::chrono::steady_clock::now();
        size_t triangles = 0;
        for (int i = 0; i < builds; ++i) {
            fw::game::BuiltRange range = fw::game::BuildWilburRange(engine, layout);
            triangles = range.triangles;
            engine.Destroy(range.root.get());
            engine.Step(1.0f / 60.0f);
        }
        double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::printf("Wilbur range: built in %.1f ms, %zu triangles with the first stage's boards\n", s / builds * 1e3, triangles);
    }
    fw::bench::GlBench gl(960, 540);
    fw::game::BuiltRange range = fw::game::BuildWilburRange(*gl.engine, Layout(*gl.engine));
    fw::GameObject* eye = gl.engine->CreateGameObject("Main Camera");
    eye->transform().SetPosition(range.playerEye);
    eye->transform().SetEulerAngles({5.0f, 0.0f, 0.0f});
    auto* camera = eye->AddComponent<fw::Camera>();
    camera->farClipPlane = 800.0f;
    gl.Run(30, false);
    gl.Run(300, false).Print("Wilbur range, GL offscreen, flushed per frame");
    gl.Run(300, true).Print("Wilbur range, GL offscreen, finished per frame");
    return 0;
}
