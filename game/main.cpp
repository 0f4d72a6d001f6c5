// Fletchwin: parses the flags, opens the window (or runs headless) and runs the frame loop.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>

#include "game/CommandLine.h"
#include "core/ConfigurationManager.h"
#include "core/Level.h"
#include "game/DemoRange.h"
#include "game/Duel.h"
#include "game/DemoSounds.h"
#include "game/ShootingRange.h"
#include "game/Startup.h"
#include "platform/DataFolder.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/audio/AudioSystem.h"
#include "platform/null/NullRenderBackend.h"
#include "platform/render/RenderSystem.h"
#include "platform/sdl/GlRenderBackend.h"
#include "platform/sdl/SdlDevice.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SdlLoop.h"
#include "platform/sdl/SdlWindow.h"

namespace {

// Carries the command line over into a DuelSetup. Without a level name the setup keeps its own
// default level.
fw::Ref<fw::game::StageReporter> StartDuel(fw::Engine& engine, const fw::game::Options& options) {
    fw::game::DuelSetup setup;
    if (!options.level.empty()) setup.level = fw::core::LevelFromName(options.level);
    setup.stage = options.stage;
    setup.autoplay = options.autoplay;
    setup.botSkill = options.botSkill;
    setup.quitAfterStages = options.quitAfterStages;
    setup.quitAfterCredits = options.quitAfterCredits;
    setup.devAids = options.devAids;
    // Flushed line by line, so a program reading the output through a pipe sees each report at
    // once and not when the buffer fills.
    setup.report = [](const std::string& line) {
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
    };
    return fw::game::StartDuel(engine, setup);
}

// Runs a fixed number of equal steps as fast as they compute. Returns 0 when everything asked for
// happened, 1 when the stages or credits were not reached, and 2 when the startup options could
// not be applied.
int RunHeadless(const fw::game::Options& options) {
    fw::Engine engine;
    if (!fw::game::ApplyStartupOptions(engine, options)) return 2;
    // The null backend draws nothing, but the render system still keeps the statistics printed at
    // the end.
    auto* render = engine.AddSystem(std::make_unique<fw::RenderSystem>(std::make_unique<fw::NullRenderBackend>(),
                                                                       options.width, options.height));
    engine.AddSystem(std::make_unique<fw::AudioSystem>(fw::AudioOptions{.output = fw::AudioOutput::Silent}));
    // A negative count means none was given. 180 frames are 3 seconds of game time at the default
    // 60 steps per second.
    int frames = options.frames >= 0 ? options.frames : 180;
    fw::Ref<fw::game::StageReporter> reporter;
    if (options.range == "duel") {
        reporter = StartDuel(engine, options);
        // A duel told to stop after stages or credits needs far longer than 180 frames, so it gets
        // the large cap, but only if no frame count was given.
        if (options.frames < 0 && (options.quitAfterStages > 0 || options.quitAfterCredits))
            frames = fw::game::kHeadlessFrameCap;
    } else if (options.range == "shooting") {
        fw::game::BuildShootingRange(engine);
    } else {
        auto range = fw::game::BuildDemoRange(engine);
        fw::game::AddDemoSounds(range);
    }
    render->SetRenderScale(options.renderScale);
    // Game time depends on this step alone, not on the speed of the machine. An fps of 0 or less
    // falls back to 60.
    const float step = 1.0f / float(options.fps > 0 ? options.fps : 60);
    int ran = 0;
    const auto start = std::chrono::steady_clock::now();
    for (; ran < frames && !engine.device().quitRequested(); ++ran) engine.Step(step);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // After the stages' own lines (a duel), what ran and how fast, for whoever started it.
    std::printf("headless: %d frames (%.1f s of game time) in %.2f s; %zu objects, %d renderers in view\n", ran,
                engine.time().time, seconds, engine.objectCount(), render->stats().objectsDrawn);
    // Only a duel sets the reporter; for the other ranges this is 0.
    const int stagesEnded = reporter ? reporter->endedStages() : 0;
    const char* limit = options.frames < 0 ? "the frame cap of a headless run: 30 minutes of game time" : "--frames";
    // With 2 stages asked for and 1 ended the run fails; with 0 asked for this can't trigger.
    if (options.range == "duel" && stagesEnded < options.quitAfterStages) {
        std::fprintf(stderr, "fletchwin: only %d of the %d stages asked for ended in %d frames (%s)\n", stagesEnded,
                     options.quitAfterStages, ran, limit);
        return 1;
    }
    // A quit request is what shows that the credits were reached. If the loop used up its frames
    // without one, the run counts as failed.
    if (options.range == "duel" && options.quitAfterCredits && !engine.device().quitRequested()) {
        std::fprintf(stderr, "fletchwin: the credits had not run after %d frames and %d stages (%s)\n", ran,
                     stagesEnded, limit);
        return 1;
    }
    return 0;
}

// Returns 1 when the window or renderer can't start, 2 when the startup options can't be applied,
// and otherwise what the loop returns.
int RunWindowed(const fw::game::Options& options, const char* program) {
    const bool screenshot = !options.screenshot.empty();
    // The window and its GL context outlive the engine, whose renderer frees GL objects.
    fw::SdlWindow window;
    // A screenshot needs no display, nor does a run that asked SDL for a driver of its own choosing.
    const bool mustBeSeen = !screenshot && !std::getenv("SDL_VIDEODRIVER");
    if (!window.Open({.width = options.width, .height = options.height, .vsync = !screenshot, .mustBeSeen = mustBeSeen})) {
        if (window.noDisplay()) {
            std::fprintf(stderr,
                         "fletchwin: no display to open a window on (DISPLAY is %s); to play without one, run "
                         "%s --headless --autoplay\n",
                         std::getenv("DISPLAY") ? "set, but nothing answers" : "not set", program);
        }
        return 1;
    }
    fw::Log::Message("Window: " + window.description());
    // The backend needs the GL context that Open made, so it is initialised after the window and
    // before the render system takes it over.
    auto backend = std::make_unique<fw::GlRenderBackend>();
    if (!backend->Initialise()) return 1;
    fw::Engine engine;
    // The platform's per-app folder, unless --data-dir names another.
    if (options.dataDir.empty()) {
        // SDL allocates this string and the caller frees it. On null the data folder stays as it
        // was.
        if (char* pref = SDL_GetPrefPath("Fletchwin", "fletchwin")) {
            fw::DataFolder::Set(pref);
            SDL_free(pref);
        }
    }
    engine.device().SetBackend(std::make_unique<fw::SdlDevice>());
    if (!fw::game::ApplyStartupOptions(engine, options)) return 2;
    auto* render =
        engine.AddSystem(std::make_unique<fw::RenderSystem>(std::move(backend), options.width, options.height));
    render->SetRenderScale(options.renderScale);
    auto* input = engine.AddSystem(std::make_unique<fw::SdlInput>(engine.input()));
    input->Open();
    input->SetWindowSize(options.width, options.height);
    // Screenshot runs are repeatable pictures: no sound card needed.
    engine.AddSystem(std::make_unique<fw::AudioSystem>(
        fw::AudioOptions{.output = screenshot ? fw::AudioOutput::Silent : fw::AudioOutput::Device}));
    fw::SdlLoop loop(engine, window, *render);
    // Input sees every event first, the quit event included. Closing the window only requests the
    // quit; the loop is left to end by itself.
    loop.onEvent = [input, &engine](const SDL_Event& e) {
        input->HandleEvent(e);
        if (e.type == SDL_QUIT) engine.device().RequestQuit();
    };
    if (options.range == "duel") {
        // The reporter is not kept here, so the exit status comes from the loop and not from a
        // count of stages.
        StartDuel(engine, options);
        // A screenshot run uses a fixed step and no frame cap, so its picture does not depend on
        // real time.
        return loop.Run({.frames = options.frames, .fixedStep = screenshot, .screenshotPath = options.screenshot,
                         .frameCap = !screenshot, .fps = options.fps});
    }
    if (options.range == "shooting") {
        fw::game::BuildShootingRange(engine);
        return loop.Run({.frames = options.frames, .fixedStep = screenshot, .screenshotPath = options.screenshot,
                         .frameCap = !screenshot, .fps = options.fps});
    }
    auto range = fw::game::BuildDemoRange(engine, [&loop, &engine] {
        // Degrees this frame: the mouse drag, and the arrow keys at 60 degrees per second.
        float dt = engine.time().unscaledDeltaTime;
        // The drag is already this frame's movement, so it is not scaled by time: 100 units turn
        // 20 degrees. An arrow key held for a frame of 1/60 second turns 1 degree. The unscaled
        // time keeps that rate when game time is slowed.
        return loop.TakeMouseDrag() * 0.2f + loop.ArrowAxes() * (60.0f * dt);
    });
    fw::game::AddDemoSounds(range);
    return loop.Run({.frames = options.frames, .fixedStep = screenshot, .screenshotPath = options.screenshot,
                     .frameCap = !screenshot, .fps = options.fps});
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    auto parsed = fw::game::ParseCommandLine(args);
    // Usage goes to stderr with status 2 after a bad flag, but to stdout with status 0 when help
    // was asked for.
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "fletchwin: %s\n%s", parsed.error.c_str(), fw::game::UsageText().c_str());
        return 2;
    }
    if (parsed.options.help) {
        std::fputs(fw::game::UsageText().c_str(), stdout);
        return 0;
    }
    // Each runner owns its engine as a local, so the engine is gone before the store is reset
    // below. The status is held until then.
    const int status = parsed.options.headless ? RunHeadless(parsed.options) : RunWindowed(parsed.options, argv[0]);
    // A stage's end is saved on the store's writer thread. The store ends here, once those files are
    // written: after main the crypto library's exit handler shuts it down under a thread still sealing.
    fw::core::ConfigurationManager::Reset();
    return status;
}
