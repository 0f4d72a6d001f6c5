// Cost of one frame at the shooting range (headless renderer) while the player holds a drawn bow, and
// of one frame while an arrow flies with its chase camera; and the allocations each steady frame makes.
#include <memory>

#include <benchmark/benchmark.h>

#include "tests/TempFolder.h"
#include "core/ConfigurationManager.h"
#include "game/ShootingRange.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/ScriptedInput.h"
#include "platform/null/NullRenderBackend.h"
#include "platform/render/RenderSystem.h"
#include "shooting/ArcherPlayer.h"
#include "shooting/ArrowControls.h"
#include "shooting/BowControls.h"

#include "CountingNew.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A touch-controlled range brought to a drawn bow by scripted fingers. Members are destroyed in
// reverse order, so the folder outlives the engine that uses it.
struct Range {
    fw::test::TempFolder folder;
    std::unique_ptr<fw::Engine> engine;
    fw::ScriptedInput* script = nullptr;

    Range() {
        fw::Log::SetStderrLevel(fw::LogLevel::Error);
        fw::core::ConfigurationManager::Setup setup;
        setup.dataFolder = folder.path();
        fw::core::ConfigurationManager::Reset(std::move(setup));
        engine = std::make_unique<fw::Engine>();
        engine->AddSystem(std::make_unique<fw::RenderSystem>(std::make_unique<fw::NullRenderBackend>()));
        script = engine->AddSystem(std::make_unique<fw::ScriptedInput>(engine->input()));
        engine->input().SetControlScheme(fw::ControlScheme::Touch);
        fw::game::BuildShootingRange(*engine);
        Frames(30);
        // Finger 0 goes down first and stays down for the whole run. Finger 1 then takes the
        // arrow, and its move draws the bow. The frames between let each event be handled before
        // the next.
        script->FingerDown(0, {250, 300});
        Frames(2);
        script->FingerDown(1, {600, 100});
        Frames(2);
        script->FingerMove(1, {900, 0});
        Frames(30);  // the zoom settles
    }
    ~Range() {
        // The engine goes first, so that the scene is torn down while the settings it was built
        // with are still in place.
        engine.reset();
        fw::core::ConfigurationManager::Reset();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->Step(kFrame);
    }
};

void BM_DrawnBowFrame(benchmark::State& state) {
    Range range;
    fw::shooting::BowControls* bow = fw::shooting::ArcherPlayer::instance()->bowControls();
    // Checks that the scripted gestures worked; otherwise the benchmark would quietly time an idle
    // bow. After SkipWithError the loop body doesn't run, and the counter below divides by 1
    // instead of 0.
    if (!bow || bow->arrowTouchId() != 1 || bow->extension() <= 0.29f) state.SkipWithError("the bow is not drawn");
    const long before = fw::bench::Allocations();
    long frames = 0;
    for (auto _ : state) {
        range.engine->Step(kFrame);
        ++frames;
    }
    state.counters["allocations_per_frame"] = double(fw::bench::Allocations() - before) / double(frames ? frames : 1);
}

// Each pass times up to 30 frames of one flight, so the time reported is per shot, not per frame;
// only the allocation counter is per frame.
void BM_ArrowInFlightFrame(benchmark::State& state) {
    Range range;
    long frames = 0, allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // A shot that flies a second before it lands: measured over its middle half second.
        fw::shooting::ArcherPlayer* player = fw::shooting::ArcherPlayer::instance();
        // Lifting the arrow finger looses the shot. The ten untimed frames after it skip the
        // release itself.
        range.script->FingerUp(1);
        range.Frames(10);
        fw::Ref<fw::shooting::ArrowControls> arrow = player->shotArrowControls;
        state.ResumeTiming();
        const long before = fw::bench::Allocations();
        // The arrow is tested again before every frame, so the loop ends early if it is gone or no
        // longer flying, and frames counts only those really stepped.
        for (int i = 0; i < 30 && arrow && arrow->State() == fw::shooting::ArrowControls::EState::Flying; ++i) {
            range.engine->Step(kFrame);
            ++frames;
        }
        allocations += fw::bench::Allocations() - before;
        state.PauseTiming();
        range.Frames(120);  // lands, is watched, the view comes back
        // The constructor's gesture again, with finger 0 still down, so the next pass starts from
        // a drawn bow.
        range.script->FingerDown(1, {600, 100});
        range.Frames(2);
        range.script->FingerMove(1, {900, 0});
        range.Frames(30);
        state.ResumeTiming();
    }
    state.counters["allocations_per_frame"] = double(allocations) / double(frames ? frames : 1);
}

BENCHMARK(BM_DrawnBowFrame)->Unit(benchmark::kMicrosecond);
// The count is fixed because each shot needs 162 untimed frames around at most 30 timed ones; left
// to itself, the library would add shots until the timed part alone was long enough.
BENCHMARK(BM_ArrowInFlightFrame)->Unit(benchmark::kMicrosecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
