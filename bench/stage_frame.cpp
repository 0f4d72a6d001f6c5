// Cost of one frame of a running stage on the whole persistent scene (headless renderer): the stage
// flow's end test over its registered targets, the HUD, the fades and the menus' clocks; and the
// allocations such a steady frame makes.
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>

#include <benchmark/benchmark.h>

#include "tests/TempFolder.h"
#include "core/ConfigurationManager.h"
#include "core/GameManager.h"
#include "core/LevelsManager.h"
#include "core/Singletons.h"
#include "game/PersistentScene.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/null/NullRenderBackend.h"
#include "platform/render/RenderSystem.h"
#include "targets/ArrowTarget.h"

#include "CountingNew.h"

namespace {

// A target that stands there: nothing hits it in this frame.
class StandingTarget : public fw::targets::ArrowTarget {
public:
    float GetEndViewDistance() const override { return 10.0f; }
    fw::targets::HitSoundType GetMaterialType() const override { return fw::targets::HitSoundType::Wood; }
    float GetStartViewDistance() const override { return 5.0f; }
    fw::Vector3 GetViewTargetPoint(const fw::Vector3& arrowTop) const override { return arrowTop; }
    float GetZoomOutSpeed() const override { return 0.4f; }
    bool KeepWatching(float timeSinceHit) const override { return timeSinceHit < 0.5f; }
    // The hit always scores 0 and returns false, so a stray hit could not add points to the
    // measured stage.
    bool OnDirectArrowHit(const fw::RaycastHit&, float, const fw::Vector3&, fw::shooting::Archer*, int& score) override {
        score = 0;
        return false;
    }
};

// Times Engine::Step alone: the scene, the targets and the start of the stage are prepared before
// the timed loop, so none of their cost is counted.
void BM_RunningStageFrame(benchmark::State& state) {
    fw::Log::SetStderrLevel(fw::LogLevel::Error);
    fw::test::TempFolder folder;
    fw::core::ConfigurationManager::Setup setup;
    setup.dataFolder = folder.path();
    fw::core::ConfigurationManager::Reset(std::move(setup));
    auto& config = fw::core::ConfigurationManager::Instance();
    // The new temporary folder would leave these flags at their defaults, so they are set before
    // the scene that may read them is built.
    config.SetHasShownTutorial(true);
    config.SetAskedHandedness(true);
    config.SetHasShownKeepTargetUpTip(true);
    config.SetHasShownFingerControlTip(true);
    {
        // The engine sits in an inner block so that it is gone before the Reset at the end
        // destroys the configuration.
        fw::Engine engine;
        engine.AddSystem(std::make_unique<fw::RenderSystem>(std::make_unique<fw::NullRenderBackend>()));
        fw::game::BuildPersistentScene(engine);
        for (int i = 0; i < int(state.range(0)); ++i) {
            engine.CreateGameObject("Target " + std::to_string(i))->AddComponent<StandingTarget>();
        }
        engine.Step(1.0f / 60.0f);
        fw::core::Singletons::levelsManager()->LoadLevel(fw::core::Level::Bjorn, fw::core::Stage::One);
        fw::core::GameManager* game = fw::core::Singletons::gameManager();
        // Waits for a stage that is active and not paused, for at most 600 steps, which is ten
        // seconds of game time.
        for (int i = 0; i < 600 && !(game->isStageActive() && !game->isPaused()); ++i) engine.Step(1.0f / 60.0f);
        if (!game->isStageActive()) state.SkipWithError("the stage did not start");
        for (int i = 0; i < 300; ++i) engine.Step(1.0f / 60.0f);  // the hint fades in and out
        // Read after the warm-up, so that allocations made while loading and starting the stage
        // stay out of the count.
        const long before = fw::bench::Allocations();
        long frames = 0;
        for (auto _ : state) {
            engine.Step(1.0f / 60.0f);
            ++frames;
        }
        // After SkipWithError the timed loop runs no iteration and frames stays 0; the divisor 1
        // then avoids a division by zero.
        state.counters["allocations_per_frame"] = double(fw::bench::Allocations() - before) / double(frames ? frames : 1);
        state.counters["targets"] = double(game->GetTargets().size());
    }
    fw::core::ConfigurationManager::Reset();
}

// Two target counts separate the fixed cost from the cost per target: the difference of the two
// times divided by 190.
BENCHMARK(BM_RunningStageFrame)->Arg(10)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
