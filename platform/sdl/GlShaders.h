#pragma once
// The renderer's shaders, in the GLSL ES 3.00 subset that desktop GLSL 3.30 also accepts: only the
// #version line differs between GL 3.3 core, OpenGL ES 3 and WebGL2. Each program comes in variants
// that hold only what their use needs, chosen by #define lines after the #version line.

#include <string>

namespace fw::gl {

// The first line for this context: "#version 330 core" or "#version 300 es".
const char* ShaderVersionLine(bool es);

// What a mesh variant does beyond showing its colour.
enum MeshFeature : unsigned {
    kTextured = 1,       // multiplies the main texture
    kLit = 2,            // sun and hemispheric ambient
    kFog = 4,            // fades into the fog with distance
    kTwoSidedLight = 8,  // lit on both faces (double-sided lit materials)
    kPixelLight = 16,    // lit per pixel, not per vertex: for curved meshes
    kSky = 32,           // behind everything else; its texture lies over its colours by the texture's alpha
};
inline constexpr unsigned kMeshVariantCount = 64;
using MeshVariantSet = unsigned long long;  // a bit per variant
std::string MeshVariantDefines(unsigned features);

// What the dynamic program does with its texture; one variant each. Glyphs with an outline of some
// alpha are drawn by the outlined variant.
enum DynamicMode { kColorOnly = 0, kPicture = 1, kGlyphs = 2, kOutlinedGlyphs = 3 };
inline constexpr int kDynamicModeCount = 4;
std::string DynamicVariantDefines(int mode);

// Meshes: instanced model matrices; sun, hemispheric ambient and linear fog, or unlit.
extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
// Text, lines, particles, fades and screen pictures: world or pixel positions with colour and
// texture coordinates; the texture is either a colour picture or a glyph distance field.
extern const char* const kDynamicVertex;
extern const char* const kDynamicFragment;

}  // namespace fw::gl
