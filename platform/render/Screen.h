#pragma once
// The size of the picture in pixels: the window's drawable size, or --size / 960×540 headless.

namespace fw {

struct Screen {
    int width = 960;   // pixels
    int height = 540;  // pixels

    // The running engine's screen; 960×540 when no renderer is attached.
    static int Width();
    static int Height();
};

}  // namespace fw
