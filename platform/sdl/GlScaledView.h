#pragma once
// The smaller picture that the 3D view is drawn into under a render scale below 1, and its copies
// to and from the screen. The menus, the bar and the texts are drawn on the screen itself afterwards,
// at its full resolution.

#include "platform/sdl/GlApi.h"

namespace fw::gl {

class GlScaledView {
public:
    GlScaledView() = default;
    ~GlScaledView();
    GlScaledView(const GlScaledView&) = delete;
    GlScaledView& operator=(const GlScaledView&) = delete;

    // The framebuffer of a width × height picture with its depth buffer, remade when the size changes.
    GLuint Framebuffer(int width, int height);
    int width() const { return width_; }
    int height() const { return height_; }
    // Shrinks what the screen shows into the picture, for a view that draws over it.
    void CopyFromScreen(int screenWidth, int screenHeight);
    // Stretches the picture over the whole screen, smoothly.
    void CopyToScreen(int screenWidth, int screenHeight);

private:
    void Release();

    GLuint framebuffer_ = 0, color_ = 0, depth_ = 0;
    int width_ = 0, height_ = 0;
};

}  // namespace fw::gl
