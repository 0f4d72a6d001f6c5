#pragma once
// The renderer's shader programs, in their variants, with their uniform locations. For the GL
// backend's own files.

#include "platform/sdl/GlApi.h"

#include "platform/sdl/GlShaders.h"

namespace fw::gl {

struct MeshProgram {
    GLuint id = 0;
    unsigned features = 0;  // MeshFeature bits
    GLint viewProjection = -1, uvTransform = -1, color = -1, texture = -1, sunDirection = -1, sunColor = -1,
          ambientSky = -1, ambientGround = -1, cameraPosition = -1, fogColor = -1, fogRange = -1;
    // False (with one error line) when the driver refuses it.
    bool Build(const char* versionLine, unsigned featureBits);
};

struct DynamicProgram {
    GLuint id = 0;
    GLint viewProjection = -1, texture = -1, outline = -1, outlineEdge = -1;
    bool Build(const char* versionLine, int mode);
};

}  // namespace fw::gl
