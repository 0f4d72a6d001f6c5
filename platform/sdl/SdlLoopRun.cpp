// The desktop's frame loop: frames one after another, sleeping to the target frame rate.
#include <SDL.h>

#include <algorithm>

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
            const int rate = std::max(engine_.time().targetFrameRate, 1);
            const double spent =
                double(SDL_GetPerformanceCounter() - frameStart_) / double(SDL_GetPerformanceFrequency());
            const double wait = 1.0 / rate - spent;
            if (wait > 0.001) SDL_Delay(Uint32(wait * 1000.0));
        }
    }
    return status;
}

}  // namespace fw
