/*
 * Runs one frame at a time: RunFrame drains the events, measures the time passed, steps the
 * engine, takes a screenshot if one is due and swaps. PumpEvents sets the quit and pause flags
 * that RunFrame obeys and gathers the mouse drag until TakeMouseDrag collects it. The frame count,
 * options and last counter value carry over between calls, so they must be set before the first
 * frame.
 */
#include "platform/sdl/SdlLoop.h"

#include <SDL.h>

#include <algorithm>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/render/ImageFile.h"
#include "platform/render/RenderSystem.h"
#include "platform/sdl/SdlWindow.h"

namespace fw {

SdlLoop::SdlLoop(Engine& engine, SdlWindow& window, RenderSystem& render)
    : engine_(engine), window_(window), render_(render) {
    // The renderer gets its size before the first frame, without waiting for a resize event.
    RefreshScreenSize();
}

void SdlLoop::RefreshScreenSize() {
    int w = 0, h = 0;
    window_.DrawableSize(w, h);
    render_.SetScreenSize(w, h);
}

bool SdlLoop::PumpEvents(bool honourFocus) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // Input: every event also goes to the input backend (SdlInput::HandleEvent) through onEvent.
        if (onEvent) onEvent(e);
        switch (e.type) {
            // Escape is the back key, which the game reads through its input; only closing quits.
            case SDL_QUIT: quit_ = true; break;
            case SDL_MOUSEMOTION:
                // SDL's y grows downwards, so it is negated. Movements add up until TakeMouseDrag
                // clears them.
                if (e.motion.state != 0) drag_ += Vector2(float(e.motion.xrel), -float(e.motion.yrel));
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                    case SDL_WINDOWEVENT_RESIZED: RefreshScreenSize(); break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                    case SDL_WINDOWEVENT_MINIMIZED:
                        // Fixed-step runs pass false here, so a window in the background still
                        // plays all its frames.
                        if (honourFocus) paused_ = true;
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                    case SDL_WINDOWEVENT_RESTORED: paused_ = false; break;
                    case SDL_WINDOWEVENT_CLOSE: quit_ = true; break;
                    default: break;
                }
                break;
            default: break;
        }
    }
    // The quit flag is never cleared here, so each later call returns false too.
    return !quit_;
}

Vector2 SdlLoop::TakeMouseDrag() {
    Vector2 d = drag_;
    drag_ = Vector2(0.0f);
    return d;
}

Vector2 SdlLoop::ArrowAxes() const {
    const Uint8* keys = SDL_GetKeyboardState(nullptr);
    if (!keys) return Vector2(0.0f);
    // Opposite arrows held together give 0.
    return {float(keys[SDL_SCANCODE_RIGHT]) - float(keys[SDL_SCANCODE_LEFT]),
            float(keys[SDL_SCANCODE_UP]) - float(keys[SDL_SCANCODE_DOWN])};
}

// The run's own rate ignores the cap. Otherwise a target of 60 under a cap of 30 gives 30, a cap
// of 0 means no cap, and a target of 0 or less counts as 1.
int SdlLoop::FrameRate(const LoopOptions& options, const Time& time) {
    if (options.fps > 0) return options.fps;
    const int target = std::max(time.targetFrameRate, 1);
    return time.frameRateCap > 0 ? std::min(target, time.frameRateCap) : target;
}

int SdlLoop::RepaintsPerFrame(int frameRate) {
    constexpr int kRepaintsPerSecond = 60;
    if (frameRate >= kRepaintsPerSecond) return 1;
    const int rate = std::max(frameRate, 1);
    // Adding half the rate rounds to the nearest whole number: 24 gives 72 / 24 = 3, and 45 gives
    // 82 / 45 = 1.
    return (kRepaintsPerSecond + rate / 2) / rate;
}

bool SdlLoop::RunFrame(int& status) {
    status = 0;
    // Checked before stepping, so a limit of 0 ends the run without a frame.
    if (options_.frames >= 0 && frame_ >= options_.frames) return false;
    // Events are read even while paused, since the return of the focus arrives as one.
    if (!PumpEvents(!options_.fixedStep)) return false;
    if (paused_) {
        // Nothing moves while away; the clock restarts on return.
        last_ = SDL_GetPerformanceCounter();
        return true;
    }
    const Uint64 now = SDL_GetPerformanceCounter();
    // Run counts its sleep from this moment, so the work of the frame is part of the frame's time.
    frameStart_ = FramePacer::Clock::now();
    const float dt = options_.fixedStep ? 1.0f / float(FrameRate(options_, engine_.time()))
                                        : float(double(now - last_) / double(SDL_GetPerformanceFrequency()));
    last_ = now;
    engine_.Step(dt);
    ++frame_;
    // This leaves before the screenshot and the swap, with status still 0.
    if (engine_.device().quitRequested()) return false;  // the game asked to end
    // frame_ has already been raised: with a limit of 1, the first frame is also the last.
    const bool lastFrame = options_.frames >= 0 && frame_ >= options_.frames;
    if (lastFrame && !options_.screenshotPath.empty()) {
        // Read before the swap: afterwards the back buffer is undefined.
        std::vector<uint8_t> rgba;
        int w = 0, h = 0;
        if (!render_.backend().ReadPixels(rgba, w, h)) {
            Log::Error("Screenshot: the renderer has no picture to read");
            status = 1;
            return false;
        }
        if (!WritePng(options_.screenshotPath, rgba, w, h)) {
            status = 1;
            return false;
        }
        Log::Message("Screenshot: wrote " + options_.screenshotPath);
    }
    window_.Swap();
    return true;
}

}  // namespace fw
