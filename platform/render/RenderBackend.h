#pragma once
// What draws a frame: the GL renderer, or nothing at all headless.

#include <cstdint>
#include <vector>

namespace fw {

class Engine;
class RenderSystem;

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual const char* name() const = 0;
    // Draws every enabled camera, then the screen-space layer.
    virtual void DrawFrame(Engine& engine, RenderSystem& world) = 0;
    // Makes the copies of every mesh and texture of the loaded scenes (inactive objects too) and
    // readies the shader variants they need, so that no frame of play waits for an upload or a
    // shader build. Called when a scene has loaded, behind its loading screen.
    virtual void Preload(Engine& /*engine*/, RenderSystem& /*world*/) {}
    // The picture just drawn, RGBA rows from the top down; false when there is none.
    virtual bool ReadPixels(std::vector<uint8_t>& /*rgba*/, int& /*width*/, int& /*height*/) { return false; }
};

}  // namespace fw
