#pragma once
// A picture for materials: RGBA8 pixels (rows from the bottom up) with its sampling settings, or the
// colour half of an off-screen render target.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/render/GpuResource.h"

namespace fw {

enum class TextureWrap { Repeat, Clamp };
enum class TextureFilter { Nearest, Linear };

class Texture {
public:
    Texture() = default;
    Texture(int width, int height);
    virtual ~Texture() = default;

    std::string name;
    int width() const { return width_; }
    int height() const { return height_; }
    // Four bytes per pixel, row 0 at the bottom.
    std::vector<uint8_t>& pixels() { return pixels_; }
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    void Resize(int width, int height);
    void SetPixel(int x, int y, const Color& c);
    Color GetPixel(int x, int y) const;
    // Half as wide and high, each pixel the mean of the four it covered (what the next mipmap level
    // holds); an odd side drops its last row or column. False, and nothing changed, for a picture of one
    // channel, one without its pixels or one a pixel wide or high.
    bool Halve();
    // The mean of all pixels (what the smallest mipmap level shows); white without pixels.
    Color AverageColor() const;
    // Marks the pixels for upload.
    void Apply() { ++version_; }
    uint64_t version() const { return version_; }
    virtual bool isRenderTarget() const { return false; }
    // One byte per pixel (the alpha; GetPixel reads it as white with that alpha): the glyph atlas.
    bool singleChannel = false;
    // A picture nothing draws on again (one read from a file): once a backend holds its copy, the
    // pixels here are let go, so that the memory holds it once. Its size stays.
    bool dropPixelsOnceUploaded = false;
    // Called by the backend that now holds the pixels.
    void PixelsUploaded() const;

    TextureWrap wrap = TextureWrap::Repeat;
    TextureFilter filter = TextureFilter::Linear;
    bool mipmaps = true;
    // Between two mipmap levels (trilinear); off reads the nearest level only, half the reads, for
    // fine noise whose levels differ too little for the step between them to show.
    bool blendMipLevels = true;

    mutable std::unique_ptr<GpuResource> gpu;  // the backend's copy

protected:
    int width_ = 0;
    int height_ = 0;
    mutable std::vector<uint8_t> pixels_;  // mutable: let go once uploaded (a const draw)
    uint64_t version_ = 1;
};

// A colour texture with a depth buffer that a camera draws into (the opponent's arrow view).
class RenderTexture final : public Texture {
public:
    RenderTexture(int width, int height);
    bool isRenderTarget() const override { return true; }
};

using TexturePtr = std::shared_ptr<Texture>;
using RenderTexturePtr = std::shared_ptr<RenderTexture>;

}  // namespace fw
