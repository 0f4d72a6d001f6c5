#pragma once
// The renderer's shaders, in the GLSL ES 3.00 subset that desktop GLSL 3.30 also accepts: only the
// #version line differs between GL 3.3 core, OpenGL ES 3 and WebGL2.

namespace fw::gl {

// The first line for this context: "#version 330 core" or "#version 300 es".
const char* ShaderVersionLine(bool es);

// Meshes: instanced model matrices; sun, hemispheric ambient and linear fog, or unlit.
extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
// Text, lines, particles, fades and screen pictures: world or pixel positions with colour and
// texture coordinates; the texture is either a colour picture or a glyph distance field.
extern const char* const kDynamicVertex;
extern const char* const kDynamicFragment;

}  // namespace fw::gl
