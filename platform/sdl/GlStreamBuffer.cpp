/*
 * Initialise must run before the first Upload, which steps to the next buffer, enlarges it if
 * needed and writes from its start.
 */
#include "platform/sdl/GlStreamBuffer.h"

#include <algorithm>

namespace fw::gl {

GlStreamBuffer::~GlStreamBuffer() {
    if (names_[0]) glDeleteBuffers(kBuffers, names_);
}

void GlStreamBuffer::Initialise() { glGenBuffers(kBuffers, names_); }

void GlStreamBuffer::Upload(const void* data, size_t bytes) {
    current_ = (current_ + 1) % kBuffers;
    glBindBuffer(GL_ARRAY_BUFFER, names_[current_]);
    size_t& capacity = capacity_[current_];
    if (bytes > capacity) {
        // A 100-byte store asked for 120 grows to 200; asked for 300, to 300.
        capacity = std::max(bytes, capacity * 2);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(capacity), nullptr, GL_DYNAMIC_DRAW);
    }
    if (bytes > 0) glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), data);
}

}  // namespace fw::gl
