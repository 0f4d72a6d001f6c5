/*
 * Collects quads on the CPU as six vertices each and draws them in push order from one GL buffer.
 * PushQuad extends the last run or opens a new one; Flush uploads all vertices, issues one draw
 * per run and empties both lists. Initialise must run first with a GL context current, and the
 * destructor needs that context too. Blending, depth test and culling are left as the caller set
 * them.
 */
#include "platform/sdl/GlDynamicBatch.h"

#include <algorithm>
#include <cstddef>

namespace fw::gl {
namespace {
uint8_t Byte(float v) { return uint8_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
}  // namespace

GlDynamicBatch::~GlDynamicBatch() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (buffer_) glDeleteBuffers(1, &buffer_);
}

void GlDynamicBatch::Initialise() {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &buffer_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    const GLsizei stride = sizeof(Vertex);
    // The vertex array remembers these pointers, so Flush only has to bind it. The locations must
    // match the vertex shader's inputs; colour bytes are normalised and arrive as 0..1.
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(Vertex, position));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(Vertex, uv));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, (void*)offsetof(Vertex, color));
    glBindVertexArray(0);
}

void GlDynamicBatch::PushVertex(const Vector3& p, const Vector2& uv, const uint8_t color[4]) {
    vertices_.push_back({{p.x, p.y, p.z}, {uv.x, uv.y}, {color[0], color[1], color[2], color[3]}});
}

void GlDynamicBatch::PushQuad(GLuint texture, int mode, const Vector3& a, const Vector3& b, const Vector3& c,
                              const Vector3& d, const Vector2& uvMin, const Vector2& uvMax, const Color& color,
                              const Color& outline, float outlineEdge) {
    // Only the last run is compared, because blended quads must keep their order: textures A, B, A
    // give three runs, not two.
    if (runs_.empty() || runs_.back().texture != texture || runs_.back().mode != mode ||
        runs_.back().outline != outline || runs_.back().outlineEdge != outlineEdge) {
        runs_.push_back({texture, mode, outline, outlineEdge, GLint(vertices_.size()), 0});
    }
    const uint8_t rgba[4] = {Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a)};
    // Two triangles, a-b-c and a-c-d, share the diagonal. Corner a takes uvMin and c takes uvMax,
    // so the order of the corners decides how the picture lies.
    PushVertex(a, uvMin, rgba);
    PushVertex(b, {uvMax.x, uvMin.y}, rgba);
    PushVertex(c, uvMax, rgba);
    PushVertex(a, uvMin, rgba);
    PushVertex(c, uvMax, rgba);
    PushVertex(d, {uvMin.x, uvMax.y}, rgba);
    runs_.back().count += 6;
}

void GlDynamicBatch::Flush(const DynamicProgram (&programs)[kDynamicModeCount], const Matrix4& viewProjection,
                           RenderStats& stats) {
    if (vertices_.empty()) {
        runs_.clear();
        return;
    }
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    const size_t bytes = vertices_.size() * sizeof(Vertex);
    // Grows at least twofold, so a slowly rising load seldom changes the size: from 1000 bytes, a
    // need of 1200 gives 2000 and a need of 5000 gives 5000.
    if (bytes > capacity_) capacity_ = std::max(bytes, capacity_ * 2);
    // A fresh store each time, so the driver need not wait for last frame's draws.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(capacity_), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), vertices_.data());
    glActiveTexture(GL_TEXTURE0);
    unsigned prepared = 0;  // a bit per variant whose program has this flush's matrix
    int current = -1;
    for (const Run& r : runs_) {
        // Outlined glyphs are pushed as kGlyphs; a visible outline selects their program here.
        const int variant = r.mode == kGlyphs && r.outline.a > 0.0f ? kOutlinedGlyphs : r.mode;
        if (variant != current) {
            current = variant;
            const DynamicProgram& program = programs[current];
            glUseProgram(program.id);
            // Uniform values stay with their program, so switching back to one within this flush
            // needs no second upload. The next flush may bring another matrix and starts with no
            // bits set.
            if (!(prepared & (1u << current))) {
                glUniformMatrix4fv(program.viewProjection, 1, GL_FALSE, &viewProjection[0][0]);
                glUniform1i(program.texture, 0);
                prepared |= 1u << current;
            }
        }
        glBindTexture(GL_TEXTURE_2D, r.texture);
        // Set for each run, since neighbouring runs can share this program and differ in outline.
        if (variant == kOutlinedGlyphs) {
            glUniform4f(programs[variant].outline, r.outline.r, r.outline.g, r.outline.b, r.outline.a);
            glUniform1f(programs[variant].outlineEdge, r.outlineEdge);
        }
        glDrawArrays(GL_TRIANGLES, r.first, r.count);
        ++stats.drawCalls;
        stats.triangles += r.count / 3;
    }
    vertices_.clear();
    runs_.clear();
}

}  // namespace fw::gl
