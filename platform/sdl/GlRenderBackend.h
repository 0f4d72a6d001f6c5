#pragma once
// The OpenGL renderer (GL 3.3 core or OpenGL ES 3 through libepoxy, WebGL2 in the browser) behind the
// engine-neutral interfaces. Needs a current context on the calling thread; no GL type leaks out of
// this header.

#include <memory>

#include "platform/render/RenderBackend.h"

namespace fw {

class GlRenderBackend final : public RenderBackend {
public:
    GlRenderBackend();
    ~GlRenderBackend() override;

    // Builds the shaders for the current context; false (with one error line) when it cannot.
    bool Initialise();
    const char* name() const override { return "gl"; }
    void DrawFrame(Engine& engine, RenderSystem& world) override;
    // Uploads now; the shaders are warmed at the start of the next frame, before its picture.
    void Preload(Engine& engine, RenderSystem& world) override;
    bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) override;

    // Benchmarks: wait for the driver at the end of each frame and time that wait on its own.
    bool finishEachFrame = false;
    // Benchmarks on an offscreen surface, whose swap presents nothing: hand each frame to the driver
    // at its end as a real swap would, so that it cannot be dropped unseen.
    bool flushEachFrame = false;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace fw
