// The desktop's frame loop: frames one after another, sleeping to the frame rate's beat.
#include <SDL.h>

#include <thread>

#include "platform/Engine.h"
#include "platform/sdl/SdlLoop.h"

namespace fw {

int SdlLoop::Run(const LoopOptions& options) {
    options_ = options;
    frame_ = 0;
    last_ = SDL_GetPerformanceCounter();
    int status = 0;
    while (RunFrame(status)) {
        if (paused_) {
            SDL_WaitEventTimeout(nullptr, 100);
            last_ = SDL_GetPerformanceCounter();
            continue;
        }
        if (options_.frameCap && !options_.fixedStep) {
            std::this_thread::sleep_until(pacer_.Deadline(frameStart_, FrameRate(options_, engine_.time())));
        }
    }
    return status;
}

}  // namespace fw
