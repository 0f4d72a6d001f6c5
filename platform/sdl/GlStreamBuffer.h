#pragma once
// Vertex data written anew for every draw (the instance stream, the dynamic quads): a ring of buffers,
// each written again only after all the others were, so the GPU may still read the one from a frame
// before, and a store once grown is kept. A fresh store per upload (orphaning) costs the software
// rasteriser an allocation and page faults every time.

#include <cstddef>

#include "platform/sdl/GlApi.h"

namespace fw::gl {

class GlStreamBuffer {
public:
    static constexpr int kBuffers = 24;  // uploads before one is written again: several frames' worth

    GlStreamBuffer() = default;
    ~GlStreamBuffer();
    GlStreamBuffer(const GlStreamBuffer&) = delete;
    GlStreamBuffer& operator=(const GlStreamBuffer&) = delete;

    void Initialise();
    // Copies the bytes into the next buffer of the ring and leaves it bound to GL_ARRAY_BUFFER.
    void Upload(const void* data, size_t bytes);
    // The buffer of the last upload.
    GLuint current() const { return names_[current_]; }

private:
    GLuint names_[kBuffers] = {};
    size_t capacity_[kBuffers] = {};  // bytes
    int current_ = 0;
};

}  // namespace fw::gl
