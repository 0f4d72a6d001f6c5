#pragma once
// The SDL2 window with its OpenGL context (GL 3.3 core; OpenGL ES 3 where that is all there is).
// Works with SDL's offscreen video driver, so screenshots and render tests need no display.

#include <string>

struct SDL_Window;

namespace fw {

struct WindowOptions {
    int width = 960;           // pixels
    int height = 540;          // pixels
    std::string title = "Fletchwin";
    bool vsync = true;
    bool resizable = true;
    // A person is to see the window: a video driver that shows nothing (offscreen, dummy) will not do.
    bool mustBeSeen = false;
};

class SdlWindow {
public:
    SdlWindow() = default;
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // False when there is no video or no suitable GL (with one error line saying why), or when the
    // window must be seen and there is no display to show it on (noDisplay(), said by the caller).
    bool Open(const WindowOptions& options);
    bool noDisplay() const { return noDisplay_; }
    void Close();
    bool isOpen() const { return window_ != nullptr; }
    // The drawable size in pixels (differs from the window size on high-density screens).
    void DrawableSize(int& width, int& height) const;
    void Swap();
    SDL_Window* handle() const { return window_; }
    // "OpenGL 4.5 (Core Profile) Mesa ..." for the log.
    const std::string& description() const { return description_; }

private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool sdlStarted_ = false;
    bool noDisplay_ = false;
    std::string description_;
};

}  // namespace fw
