// Cost of the frames of a whole autoplayed stage against Wilbur, drawn by the GL renderer: per frame
// the game's logic with the physics (the physics steps alone timed by probe systems around the
// physics world) and the render submission (the renderer's own clock); the frames per second a player
// gets over the stage; the allocations of the frames once the stage runs, and the program's peak memory.
// Every frame is shown as a window shows it: on an offscreen surface (no display), whose swap shows
// nothing, the frame is finished (glFinish) before the swap; on a real X11 window (when DISPLAY is set,
// or --surface x11) the swap presents it. So the driver never queues frames nobody sees.
// Frames that make or destroy objects (an arrow shot, a chase camera) may allocate; the others must not.
// FW_ALLOC_TRACE=1 prints the call stacks of the allocations in those other frames (=all: every stage
// frame; =<number>: that stage frame only); build RelWithDebInfo and read the offsets with addr2line.
//
//   bench_duel_frame [--size WxH] [--surface offscreen|x11] [--render-scale F] [--stage-frames N]
// (960x540; x11 when DISPLAY is set; the 3D view at F of the screen's resolution, 1 by default; stop
// after N frames of the stage, for quick comparisons: the whole stage by default)
// FW_RENDER_OMIT (see platform/sdl/GlDrawFilter.h) leaves kinds of draws out to find what costs.
// FW_RSS_TRACE=1 prints the resident memory after each frame that changed it by a megabyte or more.
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "tests/TempFolder.h"
#include "core/ConfigurationManager.h"
#include "core/GameManager.h"
#include "core/Singletons.h"
#include "game/Duel.h"
#include "platform/Engine.h"
#include "platform/LeanHeap.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/physics/Physics.h"
#include "platform/render/RenderSystem.h"
#include "platform/sdl/GlRenderBackend.h"
#include "platform/sdl/SdlWindow.h"

#include "CountingNew.h"
#include "PhysicsProbe.h"

namespace {

using Clock = std::chrono::steady_clock;

template <typename T>
T Median(std::vector<T> v) {
    if (v.empty()) return T{};
    std::nth_element(v.begin(), v.begin() + std::ptrdiff_t(v.size() / 2), v.end());
    return v[v.size() / 2];
}

double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) + 1e-6 * double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec);
}

// How many of a kind of frame allocated, and how much.
void PrintAllocations(const char* kind, const std::vector<long>& counts) {
    const long allocating = long(std::count_if(counts.begin(), counts.end(), [](long n) { return n > 0; }));
    const long most = counts.empty() ? 0 : *std::max_element(counts.begin(), counts.end());
    std::printf("%s: %zu frames, %ld of them allocated; allocations per frame median %ld, max %ld\n", kind,
                counts.size(), allocating, Median(counts), most);
}

// What to draw on, and how big.
struct BenchOptions {
    int width = 960, height = 540;
    bool x11 = false;  // a real window presented by its swap; else an offscreen surface finished per frame
    float renderScale = 1.0f;
    long stageFrames = -1;  // the whole stage
};

bool ParseSize(const char* text, int& width, int& height) {
    const char* end = text + std::strlen(text);
    auto [x, e1] = std::from_chars(text, end, width);
    if (e1 != std::errc() || x == end || *x != 'x') return false;
    auto [rest, e2] = std::from_chars(x + 1, end, height);
    return e2 == std::errc() && rest == end && width > 0 && height > 0 && width <= 16384 && height <= 16384;
}

bool ParseOptions(int argc, char** argv, BenchOptions& o) {
    const char* display = std::getenv("DISPLAY");
    o.x11 = display && *display;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        if (a == "--size" && value && ParseSize(value, o.width, o.height)) {
            ++i;
        } else if (a == "--surface" && value && (std::strcmp(value, "x11") == 0 || std::strcmp(value, "offscreen") == 0)) {
            o.x11 = std::strcmp(value, "x11") == 0;
            ++i;
        } else if (a == "--render-scale" && value && std::atof(value) >= 0.5 && std::atof(value) <= 1.0) {
            o.renderScale = float(std::atof(value));
            ++i;
        } else if (a == "--stage-frames" && value && std::atol(value) > 0) {
            o.stageFrames = std::atol(value);
            ++i;
        } else {
            std::fprintf(stderr, "usage: bench_duel_frame [--size WxH] [--surface offscreen|x11] [--render-scale F] [--stage-frames N]\n");
            return false;
        }
    }
    return true;
}

// The resident memory now, MB.
long ResidentMegabytes() {
    long pages = 0, resident = 0;
    if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024) / 1024;
}

}  // namespace

int main(int argc, char** argv) {
    fw::KeepHeapLean();  // as the game does
    BenchOptions options;
    if (!ParseOptions(argc, argv, options)) return 2;
    fw::Log::SetStderrLevel(fw::LogLevel::Error);
    fw::test::TempFolder folder;
    fw::core::ConfigurationManager::Setup setup;
    setup.dataFolder = folder.path();
    fw::core::ConfigurationManager::Reset(std::move(setup));
    fw::Random::Seed(7);
    std::vector<double> logicPhysics, physicsOnly, render;
    std::vector<int> drawCalls;
    std::vector<int64_t> triangles;
    std::vector<long> quietAllocations, eventAllocations;  // frames without and with objects made or destroyed
    long steadyAllocations = 0, steadyFrames = 0;
    const char* trace = std::getenv("FW_ALLOC_TRACE");
    const bool rssTrace = std::getenv("FW_RSS_TRACE") != nullptr;
    long tracedMb = 0;
    const bool traceAll = trace && std::string(trace) == "all";
    const long traceFrame = trace && trace[0] >= '0' && trace[0] <= '9' && std::string(trace) != "1" ? std::atol(trace) : -1;
    struct Worst {
        double us = -1.0;
        long frame = 0;
        double physics = 0.0;
        long allocations = 0;
        bool event = false;
    } worstFrame, worstLater, mostQuiet;  // also the frame without objects made that allocated most  // of all stage frames, and of those after the first second but before the end
    setenv("SDL_VIDEODRIVER", options.x11 ? "x11" : "offscreen", 1);
    fw::SdlWindow window;
    if (!window.Open({.width = options.width, .height = options.height, .vsync = false, .resizable = false})) return 1;
    int drawableWidth = 0, drawableHeight = 0;
    window.DrawableSize(drawableWidth, drawableHeight);
    const long windowMb = ResidentMegabytes();
    std::printf("surface: %s, %dx%d; %s\n", options.x11 ? "X11 window, presented by its swap" : "offscreen, finished per frame",
                drawableWidth, drawableHeight, window.description().c_str());
    double stageSeconds = 0.0;  // wall time of the stage frames, swap included
    double stageStartCpu = 0.0;  // the process's processor time, all threads, when the stage began
    {
        auto backend = std::make_unique<fw::GlRenderBackend>();
        if (!backend->Initialise()) return 1;
        const long rendererMb = ResidentMegabytes();
        backend->finishEachFrame = !options.x11;
        fw::Engine engine;
        double physics = 0.0;
        fw::bench::PhysicsProbe::Clock::time_point opened;
        engine.AddSystem(std::make_unique<fw::bench::PhysicsProbe>(physics, opened, true));
        fw::Physics::Attach(engine);
        engine.AddSystem(std::make_unique<fw::bench::PhysicsProbe>(physics, opened, false));
        auto* renderer = engine.AddSystem(
            std::make_unique<fw::RenderSystem>(std::move(backend), drawableWidth, drawableHeight));
        renderer->SetRenderScale(options.renderScale);
        int ended = 0;
        fw::game::StartDuel(engine, {.level = fw::core::Level::Wilbur, .stage = 1, .autoplay = true,
                                     .quitAfterStages = 1, .report = [&](const std::string& line) {
                                         std::printf("%s\n", line.c_str());
                                         ++ended;
                                     }});
        const long startedMb = ResidentMegabytes();
        long firstFramesMb = 0, stageMb = 0;
        for (int frame = 0; frame < 60 * 600 && !engine.device().quitRequested() && steadyFrames != options.stageFrames;
             ++frame) {
            if (frame == 3) firstFramesMb = ResidentMegabytes();
            fw::core::GameManager* game = fw::core::Singletons::gameManager();
            const bool playing = game && game->isStageActive() && !game->isPaused();
            if (playing && steadyFrames == 0) stageMb = ResidentMegabytes();
            physics = 0.0;
            const long allocationsBefore = fw::bench::Allocations();
            const size_t objectsBefore = engine.objectCount();
            if (trace && playing && (traceFrame < 0 || traceFrame == steadyFrames)) {
                if (!traceAll) fw::bench::SaveAllocationStacks();
                fw::bench::TraceAllocations(true);
            }
            const auto t0 = Clock::now();
            engine.Step(1.0f / 60.0f);
            const double total = std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
            fw::bench::TraceAllocations(false);
            const long allocations = fw::bench::Allocations() - allocationsBefore;
            const bool event = engine.objectCount() != objectsBefore;
            const auto& stats = renderer->stats();
            const double drawing = (stats.submitSeconds + stats.finishSeconds) * 1e6;
            window.Swap();
            if (rssTrace && std::abs(ResidentMegabytes() - tracedMb) >= 1) {
                tracedMb = ResidentMegabytes();
                std::printf("resident %ld MB after frame %d (%s)\n", tracedMb, frame,
                            playing ? ("stage frame " + std::to_string(steadyFrames)).c_str() : "before the stage");
            }
            const double shown = std::chrono::duration<double>(Clock::now() - t0).count();
            if (!playing) continue;  // the loading menu and the fades are not the stage
            if (steadyFrames == 0) stageStartCpu = CpuSeconds();
            stageSeconds += shown;
            if (trace && !traceAll && traceFrame < 0 && event) fw::bench::RestoreAllocationStacks();
            const double logic = total - drawing;
            logicPhysics.push_back(logic);
            physicsOnly.push_back(physics);
            render.push_back(stats.submitSeconds * 1e6);
            drawCalls.push_back(stats.drawCalls);
            triangles.push_back(stats.triangles);
            (event ? eventAllocations : quietAllocations).push_back(allocations);
            steadyAllocations += allocations;
            const Worst here{logic, steadyFrames, physics, allocations, event};
            if (logic > worstFrame.us) worstFrame = here;
            if (!event && allocations > mostQuiet.allocations) mostQuiet = here;
            const bool stillPlaying = game && game->isStageActive() && !game->isPaused();
            if (steadyFrames >= 60 && stillPlaying && logic > worstLater.us) worstLater = here;
            ++steadyFrames;
        }
        if (ended == 0 && steadyFrames != options.stageFrames) std::printf("the stage did not end\n");
        std::printf("resident memory: window %ld MB, renderer ready %ld MB, scenes built %ld MB, after 3 frames %ld MB, stage's first frame %ld MB, "
                    "stage's end %ld MB\n", windowMb, rendererMb, startedMb, firstFramesMb, stageMb, ResidentMegabytes());
    }
    window.Close();
    fw::core::ConfigurationManager::Reset();
    const double stageCpu = CpuSeconds() - stageStartCpu;  // the window's closing is a small part of it
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const double worst = logicPhysics.empty() ? 0.0 : *std::max_element(logicPhysics.begin(), logicPhysics.end());
    std::printf("%ld stage frames, %.2f allocations per frame; physics alone median %.0f us\n", steadyFrames,
                steadyFrames ? double(steadyAllocations) / double(steadyFrames) : 0.0, Median(physicsOnly));
    PrintAllocations("frames without objects made or destroyed", quietAllocations);
    PrintAllocations("frames with objects made or destroyed", eventAllocations);
    for (const auto& [what, w] : {std::pair{"worst stage frame", worstFrame}, std::pair{"worst steady frame (after the first second, not the stage's end)", worstLater}}) {
        std::printf("%s: #%ld, logic+physics %.0f us (physics %.0f us), %ld allocations%s\n", what, w.frame, w.us,
                    w.physics, w.allocations, w.event ? ", objects made or destroyed" : "");
    }
    // The last stage frame is the one that ended the stage (and saved the progress).
    if (!logicPhysics.empty()) std::printf("the frame that ended the stage: logic+physics %.0f us\n", logicPhysics.back());
    if (mostQuiet.allocations > 0) {
        std::printf("most allocating frame without objects made or destroyed: #%ld, %ld allocations\n",
                    mostQuiet.frame, mostQuiet.allocations);
    }
    if (trace) fw::bench::PrintAllocationStacks(40);
    std::printf("frame: logic+physics median %.0f us, worst %.0f us; render submit median %.0f us; peak RSS %ld MB\n",
                Median(logicPhysics), worst, Median(render), long(usage.ru_maxrss / 1024));
    std::printf("drawn per stage frame: median %d draw calls, %lld triangles\n", Median(drawCalls), (long long)Median(triangles));
    const double fps = stageSeconds > 0.0 ? double(steadyFrames) / stageSeconds : 0.0;
    if (options.renderScale < 1.0f) {
        std::printf("fps: %.1f at %dx%d (the 3D view at %dx%d, render scale %.2f)\n", fps, drawableWidth, drawableHeight,
                    int(std::lround(drawableWidth * options.renderScale)), int(std::lround(drawableHeight * options.renderScale)),
                    options.renderScale);
    } else {
        std::printf("fps: %.1f at %dx%d\n", fps, drawableWidth, drawableHeight);
    }
    // Less disturbed by other programs on the machine than the frames per second: the work itself.
    if (steadyFrames > 0) {
        std::printf("processor time per stage frame (all threads, the driver's too): %.2f ms\n",
                    stageCpu * 1e3 / double(steadyFrames));
    }
    return 0;
}
