#pragma once
// Geometry rebuilt every frame (lines, 3D text, particles, fades, screen pictures): quads gathered
// into one stream buffer and drawn in runs that share a texture and mode.

#include <cstdint>
#include <vector>

#include "platform/sdl/GlApi.h"

#include "platform/Math.h"
#include "platform/render/RenderStats.h"
#include "platform/sdl/GlPrograms.h"

namespace fw::gl {

class GlDynamicBatch {
public:
    GlDynamicBatch() = default;
    ~GlDynamicBatch();
    GlDynamicBatch(const GlDynamicBatch&) = delete;
    GlDynamicBatch& operator=(const GlDynamicBatch&) = delete;

    void Initialise();
    // Corners a, b, c, d in order around the quad. Glyphs may have an outline out to the distance value
    // outlineEdge (below 0.5, the glyphs' edge); an outline of alpha 0 is none.
    void PushQuad(GLuint texture, int mode, const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d,
                  const Vector2& uvMin, const Vector2& uvMax, const Color& color, const Color& outline = Color(0, 0, 0, 0),
                  float outlineEdge = 0.5f);
    // Draws everything pushed since the last flush and empties the stream.
    // Each run is drawn by the program of its mode.
    void Flush(const DynamicProgram (&programs)[kDynamicModeCount], const Matrix4& viewProjection, RenderStats& stats);

private:
    struct Vertex {
        float position[3];
        float uv[2];
        uint8_t color[4];
    };
    struct Run {
        GLuint texture;
        int mode;
        Color outline;
        float outlineEdge;
        GLint first;
        GLsizei count;
    };
    void PushVertex(const Vector3& p, const Vector2& uv, const uint8_t color[4]);

    GLuint vao_ = 0, buffer_ = 0;
    size_t capacity_ = 0;  // bytes
    std::vector<Vertex> vertices_;
    std::vector<Run> runs_;
};

}  // namespace fw::gl
