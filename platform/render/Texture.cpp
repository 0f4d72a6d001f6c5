/*
 * Keeps a picture's bytes together with its size, channel count and version number. Resize and
 * Halve replace the store and raise the version themselves; SetPixel does not, so a series of
 * writes ends with Apply. Pixel access checks the store's length as well as the coordinates,
 * because the bytes may be gone after an upload while the size stays, or singleChannel may have
 * changed since the store was made.
 */
#include "platform/render/Texture.h"

#include <algorithm>

namespace fw {
namespace {
// Clamps first, since converting a float beyond a byte's range is undefined. Adding 0.5 rounds to
// nearest: 0.5 becomes 127.5 + 0.5 = 128.
uint8_t ToByte(float v) { return uint8_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
}  // namespace

Texture::Texture(int width, int height) { Resize(width, height); }

// The old picture is lost and every byte starts at 255, opaque white. singleChannel is read here,
// so it has to be set before the call; the sized constructor still sees it false and takes four
// bytes per pixel.
void Texture::Resize(int width, int height) {
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    // A fresh store of the exact size: a smaller picture (or one channel) gives the rest back.
    pixels_ = std::vector<uint8_t>(size_t(width_) * size_t(height_) * (singleChannel ? 1 : 4), 255);
    ++version_;
}

void Texture::SetPixel(int x, int y, const Color& c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    if (singleChannel) {
        if (pixels_.size() >= size_t(width_) * size_t(height_)) pixels_[size_t(y) * size_t(width_) + size_t(x)] = ToByte(c.a);
        return;
    }
    if (pixels_.size() < (size_t(y) * size_t(width_) + size_t(x) + 1) * 4) return;
    uint8_t* p = &pixels_[(size_t(y) * size_t(width_) + size_t(x)) * 4];
    p[0] = ToByte(c.r);
    p[1] = ToByte(c.g);
    p[2] = ToByte(c.b);
    p[3] = ToByte(c.a);
}

bool Texture::Halve() {
    const size_t w = size_t(std::max(width_, 0)), h = size_t(std::max(height_, 0));
    if (singleChannel || w < 2 || h < 2 || pixels_.size() < w * h * 4) return false;
    const size_t halfW = w / 2, halfH = h / 2;
    std::vector<uint8_t> half(halfW * halfH * 4);
    for (size_t y = 0; y < halfH; ++y) {
        const uint8_t* row0 = &pixels_[(2 * y) * w * 4];
        const uint8_t* row1 = row0 + w * 4;
        uint8_t* out = &half[y * halfW * 4];
        for (size_t x = 0; x < halfW; ++x) {
            for (size_t c = 0; c < 4; ++c) {
                // The same channel of a 2x2 block, pixels being 4 bytes apart. The 2 added below
                // rounds to nearest: 10, 10, 11, 11 give (42 + 2) / 4 = 11.
                const unsigned sum = unsigned(row0[8 * x + c]) + row0[8 * x + 4 + c] + row1[8 * x + c] + row1[8 * x + 4 + c];
                out[4 * x + c] = uint8_t((sum + 2) / 4);
            }
        }
    }
    pixels_ = std::move(half);
    width_ = int(halfW);
    height_ = int(halfH);
    ++version_;
    return true;
}

void Texture::PixelsUploaded() const {
    // Swapping with an empty vector frees the memory, where clear() would keep the capacity.
    if (dropPixelsOnceUploaded) std::vector<uint8_t>().swap(pixels_);
}

Color Texture::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color(0, 0, 0, 0);
    if (singleChannel) {
        if (pixels_.size() < size_t(width_) * size_t(height_)) return Color(0, 0, 0, 0);
        return Color(1, 1, 1, float(pixels_[size_t(y) * size_t(width_) + size_t(x)]) / 255.0f);
    }
    if (pixels_.size() < (size_t(y) * size_t(width_) + size_t(x) + 1) * 4) return Color(0, 0, 0, 0);
    const uint8_t* p = &pixels_[(size_t(y) * size_t(width_) + size_t(x)) * 4];
    return Color(float(p[0]) / 255.0f, float(p[1]) / 255.0f, float(p[2]) / 255.0f, float(p[3]) / 255.0f);
}

Color Texture::AverageColor() const {
    const size_t count = size_t(std::max(width_, 0)) * size_t(std::max(height_, 0));
    if (count == 0 || pixels_.size() < count * (singleChannel ? 1 : 4)) return Color();
    double sum[4] = {};
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            const Color c = GetPixel(x, y);
            sum[0] += c.r;
            sum[1] += c.g;
            sum[2] += c.b;
            sum[3] += c.a;
        }
    }
    const double n = double(count);
    return Color(float(sum[0] / n), float(sum[1] / n), float(sum[2] / n), float(sum[3] / n));
}

// The default base constructor runs and Resize is not called, so the store stays empty: GetPixel
// gives transparent black and Halve returns false.
RenderTexture::RenderTexture(int width, int height) {
    // No pixels on the CPU side: the backend owns the picture.
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
    wrap = TextureWrap::Clamp;
    mipmaps = false;
}

}  // namespace fw
