#include "platform/sdl/GlShaders.h"

namespace fw::gl {

const char* ShaderVersionLine(bool es) { return es ? "#version 300 es\n" : "#version 330 core\n"; }

std::string MeshVariantDefines(unsigned features) {
    std::string d;
    if (features & kTextured) d += "#define TEXTURED\n";
    if (features & kLit) d += "#define LIT\n";
    if (features & kFog) d += "#define FOG\n";
    if (features & kTwoSidedLight) d += "#define TWO_SIDED\n";
    if (features & kPixelLight) d += "#define PIXEL_LIGHT\n";
    if (features & kSky) d += "#define SKY\n";
    return d;
}

// The light and the fog are worked out per vertex: the meshes are low-poly and mostly flat-shaded,
// so per pixel they would cost much more and look the same. What is left for each pixel is at most a
// texture read, a multiply and an add. Curved meshes, whose normals turn across a triangle, keep
// their light per pixel (PIXEL_LIGHT); their fog stays per vertex.
//
// The fog folds in as colour * seen + fogColour * (1 - seen), where seen is the share of the surface
// that shows through the fog: without a texture or light per pixel the whole sum is done per vertex.
const char* const kMeshVertex = R"(
precision highp float;
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 aModel0;
layout(location = 5) in vec4 aModel1;
layout(location = 6) in vec4 aModel2;
layout(location = 7) in vec4 aModel3;
layout(location = 8) in vec3 aNormal0;  // inverse transpose of the model matrix's 3×3 part
layout(location = 9) in vec3 aNormal1;
layout(location = 10) in vec3 aNormal2;
uniform mat4 uViewProjection;
uniform vec4 uColor;
uniform vec4 uUvTransform;    // scale xy, offset zw
uniform vec3 uSunDirection;   // towards the sun
uniform vec3 uSunColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform vec2 uFogRange;       // start, end
#if defined(TEXTURED) || defined(PIXEL_LIGHT)
#define FOG_APART
#endif
out vec4 vColor;              // the colour (lit unless PIXEL_LIGHT) times the share seen through the fog
#if defined(TWO_SIDED) && !defined(PIXEL_LIGHT)
out vec4 vBackColor;          // the same for the back face
#endif
#ifdef PIXEL_LIGHT
out vec3 vNormal;
#endif
#ifdef TEXTURED
out vec2 vUv;
#endif
#if defined(FOG) && defined(FOG_APART)
out vec3 vFog;                // the fog's share, added last
#endif
vec3 Light(vec3 n) {
    vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    return ambient + uSunColor * max(dot(n, uSunDirection), 0.0);
}
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vec4 albedo = uColor * aColor;
    vec3 front = albedo.rgb;
    vec3 back = albedo.rgb;
#ifdef LIT
    // The inverse transpose (made once per object on the CPU) keeps normals right under uneven scale.
    vec3 n = mat3(aNormal0, aNormal1, aNormal2) * aNormal;
#ifdef PIXEL_LIGHT
    vNormal = n;
#else
    n = normalize(n);
    front *= Light(n);
    back *= Light(-n);
#endif
#endif
    float seen = 1.0;
#ifdef FOG
    float d = length(world.xyz - uCameraPosition);
    seen = clamp((uFogRange.y - d) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0);
#endif
#ifdef TEXTURED
    vUv = aUv * uUvTransform.xy + uUvTransform.zw;
#endif
#ifdef FOG_APART
#ifdef FOG
    vFog = uFogColor * (1.0 - seen);
#endif
    vColor = vec4(front * seen, albedo.a);
#if defined(TWO_SIDED) && !defined(PIXEL_LIGHT)
    vBackColor = vec4(back * seen, albedo.a);
#endif
#else
    vColor = vec4(mix(uFogColor, front, seen), albedo.a);
#ifdef TWO_SIDED
    vBackColor = vec4(mix(uFogColor, back, seen), albedo.a);
#endif
#endif
    gl_Position = uViewProjection * world;
#ifdef SKY
    // At the back of the depth range, so that whatever else is drawn stands in front of it, however
    // far the sky's mesh itself is.
    gl_Position.z = gl_Position.w * 0.999999;
#endif
}
)";

const char* const kMeshFragment = R"(
precision mediump float;
in vec4 vColor;
#if defined(TWO_SIDED) && !defined(PIXEL_LIGHT)
in vec4 vBackColor;
#endif
#ifdef PIXEL_LIGHT
in vec3 vNormal;
// Shared with the vertex stage, so declared at its precision: ES refuses a program whose stages
// disagree about a uniform's precision.
uniform highp vec3 uSunDirection;
uniform highp vec3 uSunColor;
uniform highp vec3 uAmbientSky;
uniform highp vec3 uAmbientGround;
#endif
#ifdef TEXTURED
uniform sampler2D uTexture;
in vec2 vUv;
#endif
#if defined(FOG) && (defined(TEXTURED) || defined(PIXEL_LIGHT))
in vec3 vFog;
#endif
layout(location = 0) out vec4 fragColor;
void main() {
#if defined(TWO_SIDED) && !defined(PIXEL_LIGHT)
    vec4 color = gl_FrontFacing ? vColor : vBackColor;
#else
    vec4 color = vColor;
#endif
#if defined(TEXTURED) && defined(SKY)
    // Clouds over the sky's colours: one opaque layer where blending it over the sky would shade each
    // pixel twice.
    vec4 over = texture(uTexture, vUv);
    color = vec4(mix(color.rgb, over.rgb, over.a * color.a), 1.0);
#elif defined(TEXTURED)
    color *= texture(uTexture, vUv);
#endif
#ifdef PIXEL_LIGHT
    vec3 n = normalize(vNormal);
#ifdef TWO_SIDED
    if (!gl_FrontFacing) n = -n;
#endif
    vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    color.rgb *= ambient + uSunColor * max(dot(n, uSunDirection), 0.0);
#endif
#if defined(FOG) && (defined(TEXTURED) || defined(PIXEL_LIGHT))
    color.rgb += vFog;
#endif
    fragColor = color;
}
)";

const char* const kDynamicVertex = R"(
precision highp float;
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

std::string DynamicVariantDefines(int mode) {
    if (mode == kOutlinedGlyphs) return "#define GLYPHS\n#define OUTLINE\n";
    if (mode == kGlyphs) return "#define GLYPHS\n";
    if (mode == kPicture) return "#define PICTURE\n";
    return "";
}

// One variant per mode: a fade over the whole screen reads no texture and works out no glyph edge, and
// only outlined glyphs work out their ring.
const char* const kDynamicFragment = R"(
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
#ifdef OUTLINE
uniform vec4 uOutline;       // the ring's colour
uniform float uOutlineEdge;  // the distance value where the ring ends (the glyph's edge is 0.5)
#endif
layout(location = 0) out vec4 fragColor;
void main() {
#if defined(GLYPHS)
    float d = texture(uTexture, vUv).r;
    float w = max(fwidth(d) * 0.75, 0.002);
    float a = smoothstep(0.5 - w, 0.5 + w, d);
#ifdef OUTLINE
    float ring = uOutline.a * smoothstep(uOutlineEdge - w, uOutlineEdge + w, d);
    fragColor = vec4(mix(uOutline.rgb, vColor.rgb, a), vColor.a * max(a, ring));
#else
    fragColor = vec4(vColor.rgb, vColor.a * a);
#endif
#elif defined(PICTURE)
    fragColor = vColor * texture(uTexture, vUv);
#else
    fragColor = vColor;
#endif
    if (fragColor.a <= 0.002) discard;
}
)";

}  // namespace fw::gl
