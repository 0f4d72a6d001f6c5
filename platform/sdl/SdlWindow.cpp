/*
 * Owns SDL's video start, the window and its GL context, which Open builds in that order and Close
 * takes down in reverse. Open tries two GL profiles, and a failure after SDL has started goes
 * through Close, so nothing half-built is left behind. DrawableSize and Swap can be called without
 * a window: the first then gives 0 by 0 and the second does nothing.
 */
#include "platform/sdl/SdlWindow.h"

#include <SDL.h>

#include "platform/Log.h"
#include "platform/QuietStderr.h"
#include "platform/sdl/GlApi.h"

namespace fw {

SdlWindow::~SdlWindow() { Close(); }

bool SdlWindow::Open(const WindowOptions& options) {
    noDisplay_ = false;
    int started = 0;
    {
        // The drivers SDL tries first say on their own that they found no display (Wayland's
        // "XDG_RUNTIME_DIR is invalid"); what matters is whether one was found, said below.
        QuietStderr quiet;
        started = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
    if (started != 0) {
        if (options.mustBeSeen) {
            noDisplay_ = true;
        } else {
            Log::Error(std::string("Window: SDL video did not start: ") + SDL_GetError());
        }
        return false;
    }
    // Set before the checks below, because Close quits the subsystems only when this flag is set.
    sdlStarted_ = true;
    // Without a display SDL falls back to drivers that draw where nobody looks.
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string name = driver ? driver : "";
    if (options.mustBeSeen && (name.empty() || name == "offscreen" || name == "dummy")) {
        noDisplay_ = true;
        Close();
        return false;
    }
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | (options.resizable ? SDL_WINDOW_RESIZABLE : 0);
    // Desktop GL 3.3 core first, then OpenGL ES 3.0 (phones, some drivers).
    const int profiles[2][3] = {{SDL_GL_CONTEXT_PROFILE_CORE, 3, 3}, {SDL_GL_CONTEXT_PROFILE_ES, 3, 0}};
    for (const auto& p : profiles) {
        // Attributes stay set in SDL between attempts, so each profile starts from the defaults.
        SDL_GL_ResetAttributes();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, p[0]);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, p[1]);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, p[2]);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
        // The window is made anew for each profile, since SDL reads the GL attributes when it
        // creates the window.
        window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   options.width, options.height, flags);
        if (!window_) continue;
        context_ = SDL_GL_CreateContext(window_);
        if (context_) break;
        // A window without a context is destroyed before the next attempt, so after the loop
        // window_ and context_ are either both set or both null.
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
    if (!window_ || !context_) {
        Log::Error(std::string("Window: no OpenGL 3.3 or OpenGL ES 3 context: ") + SDL_GetError());
        Close();
        return false;
    }
    SDL_GL_MakeCurrent(window_, context_);
    // The swap interval belongs to the current context, so this has to follow SDL_GL_MakeCurrent.
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    description_ = std::string(version ? version : "?") + " on " + (renderer ? renderer : "?");
    return true;
}

// The context goes before its window, and both before the video subsystem. Cleared fields make a
// second call do nothing, as when the destructor follows an explicit Close.
void SdlWindow::Close() {
    if (context_) SDL_GL_DeleteContext(context_);
    context_ = nullptr;
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    if (sdlStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    sdlStarted_ = false;
}

void SdlWindow::DrawableSize(int& width, int& height) const {
    width = height = 0;
    if (window_) SDL_GL_GetDrawableSize(window_, &width, &height);
}

void SdlWindow::Swap() {
    if (window_) SDL_GL_SwapWindow(window_);
}

}  // namespace fw
