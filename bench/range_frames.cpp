// Every range: how long it takes to build (the loading menu covers it), its triangles and draw calls,
// how fast the player's view of it draws at 960 × 540 on the GL renderer (offscreen driver), and the
// cost of the game's logic with the physics per frame while the bot plays the first half minute of its
// first stage (the budget: within 1 ms a frame, as in the duel bench).
//
//   bench_range_frames FRAMES [WxH] [LEVEL]
// draws only FRAMES finished frames of the player's view of LEVEL's range (Wilbur's unless named) at that
// size: under valgrind --tool=callgrind, the instructions of a run of 2N frames less those of a run of N
// are what N frames cost, on every thread of the driver, the same on a busy machine as on an idle one.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "GlBenchWindow.h"
#include "core/ConfigurationManager.h"
#include "core/GameManager.h"
#include "core/Level.h"
#include "core/Singletons.h"
#include "game/Duel.h"
#include "game/RangeLayout.h"
#include "game/RangeScene.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/null/NullRenderBackend.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "tests/TempFolder.h"

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

struct Built {
    double ms = 0.0;
    size_t triangles = 0;
};

// The range built into a headless engine a few times over, as the level's scene builds it.
Built BuildTime(const std::string& level) {
    fw::Engine engine;
    engine.AddSystem(std::make_unique<fw::RenderSystem>(std::make_unique<fw::NullRenderBackend>(), 960, 540));
    fw::Physics::Attach(engine);
    Built out;
    const int builds = 3;
    const auto start = Clock::now();
    for (int i = 0; i < builds; ++i) {
        fw::game::BuiltRange range = fw::game::BuildRange(engine, fw::game::LoadRangeLayout(engine, level), level + "Range");
        out.triangles = range.triangles;
        engine.Destroy(range.root.get());
        engine.Step(1.0f / 60.0f);
    }
    out.ms = Ms(Clock::now() - start) / builds;
    return out;
}

// The first half minute of the first stage played by the bot, drawn as in the duel bench: per frame the
// engine's step less the renderer's submission and the driver's drawing, which is the game's logic
// with the physics.
void StageFrames(fw::bench::GlBench& gl, fw::core::Level level, double& median, double& p99, double& worst) {
    fw::test::TempFolder folder;
    fw::core::ConfigurationManager::Setup setup;
    setup.dataFolder = folder.path();
    fw::core::ConfigurationManager::Reset(std::move(setup));
    fw::Random::Seed(3);
    std::vector<double> frames;
    gl.Fresh();
    fw::Physics::Attach(*gl.engine);
    fw::game::StartDuel(*gl.engine, {.level = level, .stage = 1, .autoplay = true, .quitAfterStages = 1});
    for (int frame = 0; frame < 60 * 120 && frames.size() < 60 * 30 && !gl.engine->device().quitRequested(); ++frame) {
        fw::core::GameManager* game = fw::core::Singletons::gameManager();
        const bool playing = game && game->isStageActive() && !game->isPaused();
        const auto t0 = Clock::now();
        gl.engine->Step(1.0f / 60.0f);
        const double total = Ms(Clock::now() - t0) * 1e3;
        const fw::RenderStats& stats = gl.render->stats();
        gl.window.Swap();
        if (playing) frames.push_back(total - (stats.submitSeconds + stats.finishSeconds) * 1e6);
    }
    gl.Fresh();
    fw::core::ConfigurationManager::Reset();
    // The first second of play starts the stage's routines and the opponent's first search.
    if (frames.size() < 120) return;
    frames.erase(frames.begin(), frames.begin() + 60);
    std::vector<double> sorted = frames;
    std::sort(sorted.begin(), sorted.end());
    median = sorted[sorted.size() / 2];
    p99 = sorted[sorted.size() * 99 / 100];
    worst = sorted.back();
}

// The player's view of a range as its first stage starts: a camera at his eye.
fw::GameObject* PlayerView(fw::Engine& engine, const fw::game::BuiltRange& range) {
    fw::GameObject* eye = engine.CreateGameObject("Main Camera");
    eye->transform().SetPosition(range.playerEye);
    eye->AddComponent<fw::Camera>()->farClipPlane = 800.0f;
    return eye;
}

}  // namespace

int main(int argc, char** argv) {
    fw::Log::SetStderrLevel(fw::LogLevel::Error);
    const int onlyFrames = argc > 1 ? std::atoi(argv[1]) : 0;
    if (onlyFrames > 0) {
        int width = 960, height = 540;
        if (argc > 2 && std::sscanf(argv[2], "%dx%d", &width, &height) != 2) return 2;
        const std::string name = argc > 3 ? argv[3] : "Wilbur";
        fw::bench::GlBench gl(width, height);
        fw::game::BuiltRange range = fw::game::BuildRange(*gl.engine, fw::game::LoadRangeLayout(*gl.engine, name), name + "Range");
        PlayerView(*gl.engine, range);
        gl.Run(onlyFrames, true).Print((name + " range, GL offscreen, finished per frame").c_str());
        return 0;
    }
    fw::bench::GlBench gl(960, 540);
    for (fw::core::Level level : fw::core::kAllLevels) {
        const std::string name(fw::core::LevelName(level));
        const Built built = BuildTime(name);
        // The player's view of the range as its first stage starts.
        fw::game::BuiltRange range = fw::game::BuildRange(*gl.engine, fw::game::LoadRangeLayout(*gl.engine, name), name + "Range");
        fw::GameObject* eye = PlayerView(*gl.engine, range);
        gl.Run(20, false);
        const fw::bench::FrameTimes view = gl.Run(120, true);
        gl.engine->Destroy(range.root.get());
        gl.engine->Destroy(eye);
        gl.engine->Step(1.0f / 60.0f);
        double median = 0.0, p99 = 0.0, worst = 0.0;
        if (level != fw::core::Level::Tutorial) StageFrames(gl, level, median, p99, worst);
        const double n = view.frames > 0 ? view.frames : 1;
        std::printf("%-8s built in %6.1f ms, %6zu triangles with the first stage's boards; drawn at 960x540: %5.0f triangles, "
                    "%3.0f draw calls, frame %5.2f ms (%4.1f fps)",
                    name.c_str(), built.ms, built.triangles, view.triangles / n, view.drawCalls / n, view.wallSeconds / n * 1e3,
                    view.frames / view.wallSeconds);
        if (level != fw::core::Level::Tutorial) {
            std::printf("; stage one logic+physics median %.0f us, 99th percentile %.0f us, worst after the first second %.0f us",
                        median, p99, worst);
        }
        std::printf("\n");
    }
    return 0;
}
