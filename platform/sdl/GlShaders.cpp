#include "platform/sdl/GlShaders.h"

namespace fw::gl {

const char* ShaderVersionLine(bool es) { return es ? "#version 300 es\n" : "#version 330 core\n"; }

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
uniform vec4 uUvTransform;  // scale xy, offset zw
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    // The inverse transpose (made once per object on the CPU) keeps normals right under uneven scale.
    vNormal = mat3(aNormal0, aNormal1, aNormal2) * aNormal;
    vUv = aUv * uUvTransform.xy + uUvTransform.zw;
    vColor = aColor;
    gl_Position = uViewProjection * world;
}
)";

const char* const kMeshFragment = R"(
precision mediump float;
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
uniform vec4 uColor;
uniform sampler2D uTexture;
uniform int uUseTexture;
uniform int uLit;
uniform int uFog;
uniform vec3 uSunDirection;   // towards the sun
uniform vec3 uSunColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform vec2 uFogRange;       // start, end
layout(location = 0) out vec4 fragColor;
void main() {
    vec4 albedo = uColor * vColor;
    if (uUseTexture != 0) albedo *= texture(uTexture, vUv);
    vec3 color = albedo.rgb;
    if (uLit != 0) {
        vec3 n = normalize(vNormal);
        if (!gl_FrontFacing) n = -n;
        vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
        float sun = max(dot(n, uSunDirection), 0.0);
        color = albedo.rgb * (ambient + uSunColor * sun);
    }
    if (uFog != 0) {
        float d = length(vWorld - uCameraPosition);
        float f = clamp((uFogRange.y - d) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0);
        color = mix(uFogColor, color, f);
    }
    fragColor = vec4(color, albedo.a);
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

const char* const kDynamicFragment = R"(
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform int uMode;  // 0 colour only, 1 colour picture, 2 glyph distance field
uniform vec4 uOutline;       // glyphs: the ring's colour; alpha 0 for none
uniform float uOutlineEdge;  // glyphs: the distance value where the ring ends (the glyph's edge is 0.5)
layout(location = 0) out vec4 fragColor;
void main() {
    if (uMode == 2) {
        float d = texture(uTexture, vUv).r;
        float w = max(fwidth(d) * 0.75, 0.002);
        float a = smoothstep(0.5 - w, 0.5 + w, d);
        fragColor = vec4(vColor.rgb, vColor.a * a);
        if (uOutline.a > 0.0) {
            float ring = uOutline.a * smoothstep(uOutlineEdge - w, uOutlineEdge + w, d);
            fragColor = vec4(mix(uOutline.rgb, vColor.rgb, a), vColor.a * max(a, ring));
        }
    } else if (uMode == 1) {
        fragColor = vColor * texture(uTexture, vUv);
    } else {
        fragColor = vColor;
    }
    if (fragColor.a <= 0.002) discard;
}
)";

}  // namespace fw::gl
