/*
 * Keeps one off-screen colour and depth buffer for drawing the view at another size, and blits its
 * colour from and to the default framebuffer. Framebuffer must come before either copy, since both
 * use the name and size it stores.
 */
#include "platform/sdl/GlScaledView.h"

#include "platform/Log.h"

namespace fw::gl {

GlScaledView::~GlScaledView() { Release(); }

// Zeroing the names and the size makes a second call harmless and forces Framebuffer to build
// anew.
void GlScaledView::Release() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (color_) glDeleteRenderbuffers(1, &color_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    framebuffer_ = color_ = depth_ = 0;
    width_ = height_ = 0;
}

GLuint GlScaledView::Framebuffer(int width, int height) {
    if (framebuffer_ && width == width_ && height == height_) return framebuffer_;
    Release();
    glGenRenderbuffers(1, &color_);
    glBindRenderbuffer(GL_RENDERBUFFER, color_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Log::Error("Render: the picture for the render scale could not be made");
    }
    width_ = width;
    height_ = height;
    return framebuffer_;
}

void GlScaledView::CopyFromScreen(int screenWidth, int screenHeight) {
    // The scissor rectangle would clip the blit too. The test stays off afterwards, so later
    // drawing that needs it must enable it again.
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer_);
    // Only colour is copied, as GL allows linear filtering for no other buffer; the picture's
    // depth has to be cleared separately.
    glBlitFramebuffer(0, 0, screenWidth, screenHeight, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
}

void GlScaledView::CopyToScreen(int screenWidth, int screenHeight) {
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, screenWidth, screenHeight, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    // Leaves the screen bound, so what is drawn next lands there at full size.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace fw::gl
