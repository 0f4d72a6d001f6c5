// The browser's frame loop: the page calls a frame at every repaint (requestAnimationFrame), so the
// loop never blocks the page. Run hands the frames to the browser and does not return: main()'s stack,
// with the window and the engine on it, stays in place for as long as the page shows the game.
// Below 60 frames a second (the battery mode) the browser is asked for a frame every second (or n-th)
// repaint instead: the page cannot sleep, so skipped repaints are what saves the battery there.
#include <SDL.h>
#include <emscripten.h>

#include "platform/Engine.h"
#include "platform/sdl/SdlLoop.h"
#include "platform/web/WebPage.h"

namespace fw {
namespace {

void Frame(void* loop) {
    int status = 0;
    if (static_cast<SdlLoop*>(loop)->RunFrame(status)) {
        fw_web_page_frame();
        static_cast<SdlLoop*>(loop)->KeepBrowserTiming();
        return;
    }
    emscripten_cancel_main_loop();
    fw_web_page_ended(status);
}

}  // namespace

void SdlLoop::KeepBrowserTiming() {
    const int repaints = options_.frameCap ? RepaintsPerFrame(FrameRate(options_, engine_.time())) : 1;
    if (repaints == repaintsPerFrame_) return;
    repaintsPerFrame_ = repaints;
    emscripten_set_main_loop_timing(EM_TIMING_RAF, repaints);
}

int SdlLoop::Run(const LoopOptions& options) {
    options_ = options;
    frame_ = 0;
    last_ = SDL_GetPerformanceCounter();
    repaintsPerFrame_ = 1;
    fw_web_page_ready();
    emscripten_set_main_loop_arg(Frame, this, 0, 1);
    return 0;  // not reached: the browser runs the frames from here on
}

}  // namespace fw
