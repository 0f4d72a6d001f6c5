// Cost of the frames of an autoplayed stage whose catapults throw ducks (Fitzroy's second stage unless
// the arguments name another level and stage), headless: per frame the game's logic with the physics,
// and the physics steps alone; the frames with a duck in the air on their own; and the allocations
// of the frames that make or destroy no object. The budget is 1 ms of logic and physics per frame.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "tests/TempFolder.h"
#include "core/ConfigurationManager.h"
#include "core/GameManager.h"
#include "core/Level.h"
#include "core/Singletons.h"
#include "game/Duel.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/null/NullRenderBackend.h"
#include "platform/physics/Physics.h"
#include "platform/render/RenderSystem.h"
#include "targets/Catapult.h"
#include "targets/CatapultDuck.h"

#include "CountingNew.h"
#include "PhysicsProbe.h"

namespace {

using Clock = std::chrono::steady_clock;
// The limit is strict: a median of exactly 1000 us counts as over.
constexpr double kBudgetMicroseconds = 1000.0;

// Takes a copy because nth_element reorders its input, and the caller's frame order stays intact.
// For an even count it returns the upper middle: 1, 2, 3, 4 gives index 2, so 3. An empty list
// gives 0, as when no duck ever flew.
double Median(std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::nth_element(v.begin(), v.begin() + std::ptrdiff_t(v.size() / 2), v.end());
    return v[v.size() / 2];
}

// The empty check is needed because max_element would return end(), which must not be
// dereferenced.
double Worst(const std::vector<double>& v) { return v.empty() ? 0.0 : *std::max_element(v.begin(), v.end()); }

}  // namespace

// Steps the engine until the stage run asks to quit, sorting each stage frame's time into the
// lists, then prints medians and worst cases. The exit code is 0 only if the stage reported its
// end and both medians are within budget, so a script can use it as a check.
int main(int argc, char** argv) {
    fw::Log::SetStderrLevel(fw::LogLevel::Error);
    // A name that is not recognised falls back to Fitzroy instead of stopping the run.
    const fw::core::Level level = fw::core::LevelFromName(argc > 1 ? argv[1] : "Fitzroy").value_or(fw::core::Level::Fitzroy);
    const int stage = argc > 2 ? std::atoi(argv[2]) : 2;
    fw::test::TempFolder folder;
    fw::core::ConfigurationManager::Setup setup;
    setup.dataFolder = folder.path();
    fw::core::ConfigurationManager::Reset(std::move(setup));
    // A fixed seed, set before the engine exists, makes the random draws start from the same state
    // on each run.
    fw::Random::Seed(7);
    std::vector<double> logic, physicsOnly, flying;  // microseconds per stage frame; those with a duck up
    long quietFrames = 0, quietAllocating = 0, quietAllocations = 0;
    size_t catapults = 0;
    int ducksSeen = 0, ended = 0;
    {
        fw::Engine engine;
        double physics = 0.0;
        fw::bench::PhysicsProbe::Clock::time_point opened;
        // The order of these three calls matters: the first probe stamps the time, the physics
        // steps, and the second probe adds the difference to the sum.
        engine.AddSystem(std::make_unique<fw::bench::PhysicsProbe>(physics, opened, true));
        fw::Physics::Attach(engine);
        engine.AddSystem(std::make_unique<fw::bench::PhysicsProbe>(physics, opened, false));
        engine.AddSystem(std::make_unique<fw::RenderSystem>(std::make_unique<fw::NullRenderBackend>(), 960, 540));
        fw::game::StartDuel(engine, {.level = level, .stage = stage, .autoplay = true, .quitAfterStages = 1,
                                     .report = [&](const std::string& line) {
                                         std::printf("%s\n", line.c_str());
                                         ++ended;
                                     }});
        int lastDuck = -1;
        std::vector<fw::Ref<fw::targets::Catapult>> all;  // found once the stage runs
        // The cap is 54000 steps, 15 minutes of game time at 60 frames a second, so a stage that
        // never ends cannot hang the bench.
        for (int frame = 0; frame < 60 * 900 && !engine.device().quitRequested(); ++frame) {
            // Cleared per frame because the probe only adds, so several fixed steps within one
            // frame are summed.
            physics = 0.0;
            const fw::core::GameManager* game = fw::core::Singletons::gameManager();
            // Read before the step, so the frame in which the stage ends is still recorded.
            const bool playing = game && game->isStageActive() && !game->isPaused();
            const long allocationsBefore = fw::bench::Allocations();
            const size_t objectsBefore = engine.objectCount();
            const auto t0 = Clock::now();
            engine.Step(1.0f / 60.0f);
            // Covers the whole engine step, not just the game's logic; the counter is read after
            // it, and the bookkeeping below falls outside both measurements.
            const double us = std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
            const long allocations = fw::bench::Allocations() - allocationsBefore;
            const bool quiet = engine.objectCount() == objectsBefore;
            // Frames outside the stage still advance the game; they just leave no sample.
            if (!playing) continue;
            // Searches again on each stage frame until a catapult turns up, then keeps the list
            // for the rest of the run.
            if (all.empty()) {
                for (fw::targets::Catapult* c : engine.FindObjectsOfType<fw::targets::Catapult>()) all.emplace_back(c);
                catapults = all.size();
            }
            bool duckUp = false;
            for (const fw::Ref<fw::targets::Catapult>& c : all) {
                const fw::targets::CatapultDuck* duck = c ? c->catapultDuck.get() : nullptr;
                if (!duck) continue;
                duckUp |= duck->catapultDuckState != fw::targets::CatapultDuck::CatapultDuckState::Docked;
                // An ID above the highest counted so far marks a new duck. With IDs 40, 40, 52 on
                // successive frames the count goes 1, 1, 2.
                if (duck->GetInstanceID() > lastDuck) {
                    lastDuck = duck->GetInstanceID();
                    ++ducksSeen;
                }
            }
            logic.push_back(us);
            physicsOnly.push_back(physics);
            // Such a frame is in both lists, so the flying times are a subset of the logic times,
            // and it is added once however many ducks are up.
            if (duckUp) flying.push_back(us);
            if (quiet) {
                ++quietFrames;
                // Adds one per allocating frame, while the next line adds its allocations: frames
                // with 0, 3 and 2 give 2 frames and 5 allocations.
                quietAllocating += allocations > 0;
                quietAllocations += allocations;
            }
        }
    }
    fw::core::ConfigurationManager::Reset();
    std::printf("%s stage %d: %zu catapults, %d ducks thrown, %zu stage frames (%zu with a duck in the air)%s\n",
                std::string(fw::core::LevelName(level)).c_str(), stage, catapults, ducksSeen, logic.size(), flying.size(),
                ended ? "" : "; the stage did not end");
    std::printf("logic+physics per frame: median %.0f us, worst %.0f us; with a duck up: median %.0f us, worst %.0f us; "
                "physics alone median %.0f us\n",
                Median(logic), Worst(logic), Median(flying), Worst(flying), Median(physicsOnly));
    std::printf("frames without objects made or destroyed: %ld, of them %ld allocated (%ld allocations)\n", quietFrames,
                quietAllocating, quietAllocations);
    // Only medians are judged, so a single slow frame shows up in the printed worst time without
    // failing the run.
    const bool within = Median(logic) < kBudgetMicroseconds && Median(flying) < kBudgetMicroseconds;
    std::printf("%s the budget of %.0f us (medians)\n", within ? "within" : "OVER", kBudgetMicroseconds);
    return ended && within ? 0 : 1;
}
