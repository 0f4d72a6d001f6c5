#pragma once
// How a surface is shaded: a colour, a main texture with offset and scale, opaque or alpha-blended,
// lit by the scene's sun, ambient light and fog, or unlit.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/Math.h"
#include "platform/render/Texture.h"

namespace fw {

class Material {
public:
    // The queue of what lies behind everything (the sky): drawn after the other opaque surfaces, so
    // that only the pixels they leave free are shaded.
    static constexpr int kBackgroundQueue = 1000;
    // The queue of the ground and the far hills, which everything else stands in front of: drawn after
    // the other opaque surfaces and before the sky, so that the pixels those hide are never shaded.
    static constexpr int kGroundQueue = 500;

    std::string name;
    Color color;                              // multiplies the texture and the vertex colours
    TexturePtr mainTexture;                   // none: plain colour
    Vector2 mainTextureOffset{0.0f, 0.0f};    // added to the texture coordinates after scaling
    Vector2 mainTextureScale{1.0f, 1.0f};     // repeats of the texture
    bool transparent = false;                 // alpha-blended, drawn after the opaque ones, far first
    bool lit = true;                          // sun, ambient and fog; unlit shows the colour as it is
    bool fog = true;                          // fades into the fog with distance
    bool doubleSided = false;                 // draws the back faces too
    int renderQueue = 0;                      // among opaque and among blended ones: higher draws later
    // The sky: opaque and behind everything else, however near its mesh; its texture (clouds) lies
    // over the colours by the texture's alpha instead of multiplying them.
    bool sky = false;
    // Opaque and seen so far off that one pixel spans more than this many metres of it (0: never), the
    // texture's detail is finer than the pixel and only its average shows: the surface is drawn in
    // plainColor (that average) without the texture, which costs far less. A mesh in pieces (the
    // ground) changes piece by piece; see PlainDetail.h.
    float plainFromPixelSize = 0.0f;
    Color plainColor;

    // Tweens and menus change colours; a copy lets one object change alone.
    std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }
    // Its place in the draw order; stable for the material's life.
    uint64_t sortKey() const { return reinterpret_cast<uintptr_t>(this); }
};

using MaterialPtr = std::shared_ptr<Material>;

// A named material of one colour, optionally with a texture tiled `tiling` times.
inline MaterialPtr MakeMaterial(const char* name, const Color& color, TexturePtr texture = nullptr,
                                float tiling = 1.0f) {
    auto m = std::make_shared<Material>();
    m->name = name;
    m->color = color;
    m->mainTexture = std::move(texture);
    m->mainTextureScale = {tiling, tiling};
    return m;
}

}  // namespace fw
