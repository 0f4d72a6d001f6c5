#pragma once
// The renderer's two shader programs and their uniform locations. For the GL backend's own files.

#include "platform/sdl/GlApi.h"

namespace fw::gl {

struct MeshProgram {
    GLuint id = 0;
    GLint viewProjection = -1, uvTransform = -1, color = -1, texture = -1, useTexture = -1, lit = -1, fog = -1,
          sunDirection = -1, sunColor = -1, ambientSky = -1, ambientGround = -1, cameraPosition = -1, fogColor = -1,
          fogRange = -1;
    // False (with one error line) when the driver refuses it.
    bool Build(const char* versionLine);
};

struct DynamicProgram {
    GLuint id = 0;
    GLint viewProjection = -1, texture = -1, mode = -1, outline = -1, outlineEdge = -1;
    bool Build(const char* versionLine);
};

// What the dynamic program does with its texture.
enum DynamicMode { kColorOnly = 0, kPicture = 1, kGlyphs = 2 };

}  // namespace fw::gl
