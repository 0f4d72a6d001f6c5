#pragma once
// The windowed frame loop: reads the window's events in one place, steps the engine, draws, swaps,
// and keeps to the frame rate by sleeping between frames. Losing the focus pauses the clock, so a
// returning player does not find one huge frame; a resize (even to nothing) reaches the screen size.

#include <cstdint>
#include <functional>
#include <string>

#include "platform/FramePacer.h"
#include "platform/Math.h"
#include "platform/Time.h"

union SDL_Event;

namespace fw {

class Engine;
class RenderSystem;
class SdlWindow;

struct LoopOptions {
    int frames = -1;             // stop after this many frames; -1 runs until the window closes
    bool fixedStep = false;      // advance exactly one frame of the rate (1/60 s) per frame, whatever the wall clock does
    std::string screenshotPath;  // after the last frame, write its picture here as PNG
    bool frameCap = true;        // sleep to the frame rate between frames
    int fps = 0;                 // frames per second for this run; 0: the game's target under the engine's cap
};

class SdlLoop {
public:
    SdlLoop(Engine& engine, SdlWindow& window, RenderSystem& render);

    // Runs to the end; returns the process exit status (0, or 1 when the screenshot failed). In the
    // browser the page drives the frames instead, and this never returns (SdlLoopRun.cpp natively,
    // platform/web/WebLoopRun.cpp in the browser).
    int Run(const LoopOptions& options);
    // One turn of the loop: reads the events, then steps, draws and shows a frame unless paused.
    // False once the loop is over, with the exit status in `status`.
    bool RunFrame(int& status);
    // Reads every pending event; false once the window was asked to close.
    bool PumpEvents(bool honourFocus);
    bool paused() const { return paused_; }
    // Mouse movement with a button held since the last call, pixels (x right, y up).
    Vector2 TakeMouseDrag();
    // The arrow keys as two axes in [-1, 1] (x right, y up).
    Vector2 ArrowAxes() const;
    // The frames per second the loop keeps to: the run's own rate, else the game's target within the
    // engine's cap (the battery mode).
    static int FrameRate(const LoopOptions& options, const Time& time);
    // The screen's repaints (60 a second) per frame at a frame rate: 1 at 60 or more, 2 at 30.
    static int RepaintsPerFrame(int frameRate);

    // In the browser: asks for a frame every RepaintsPerFrame repaints while the frame rate is below
    // the screen's (platform/web/WebLoopRun.cpp).
    void KeepBrowserTiming();

    // Every event is offered here as well (the input backend listens).
    std::function<void(const SDL_Event&)> onEvent;

private:
    void RefreshScreenSize();

    Engine& engine_;
    SdlWindow& window_;
    RenderSystem& render_;
    LoopOptions options_;      // of the running loop
    int frame_ = 0;            // frames stepped
    uint64_t last_ = 0;        // performance counter at the last step
    FramePacer::Clock::time_point frameStart_{};  // when the last frame began
    bool quit_ = false;
    bool paused_ = false;     // unfocused or minimised
    FramePacer pacer_;
    int repaintsPerFrame_ = 1;  // the browser's frame timing last asked for
    Vector2 drag_{0, 0};
};

}  // namespace fw
