#pragma once
// The headless renderer: draws nothing, but walks the cameras like the real one so that the frame's
// counts (cameras, renderers in view) are there for tests and batch runs.

#include "platform/render/RenderBackend.h"

namespace fw {

class NullRenderBackend final : public RenderBackend {
public:
    const char* name() const override { return "null"; }
    void DrawFrame(Engine& engine, RenderSystem& world) override;
    int framesDrawn() const { return frames_; }

private:
    int frames_ = 0;
};

}  // namespace fw
