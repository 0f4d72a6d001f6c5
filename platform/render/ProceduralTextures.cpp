/*
 * Builds textures on the CPU, pixel by pixel, from a few shared helpers. An integer hash gives
 * random values at lattice points, ValueNoise blends them smoothly, and Fractal sums several
 * octaves of that into a weight from 0 to 1. Most of the public functions turn such a weight into
 * a colour with Mix, while the two round spots compute alpha from the distance to the centre. Each
 * one calls Apply once, after its last SetPixel. The same arguments give the same picture, since
 * nothing random is kept between calls.
 */
#include "platform/render/ProceduralTextures.h"

#include <cmath>
#include <vector>

namespace fw::ProceduralTextures {
namespace {

// Works in unsigned arithmetic, where overflow wraps by definition; signed ints here would be
// undefined behaviour.
uint32_t Hash(uint32_t x, uint32_t y, uint32_t seed) {
    uint32_t h = x * 374761393u + y * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

// Wraps the cell into 0..period-1 before hashing, which is what makes the noise tile. The second
// modulo is for negative cells, as C++ keeps the sign: with period 8, -1 gives -1, then 7. The
// period must not be 0.
float Lattice(int x, int y, int period, uint32_t seed) {
    x = ((x % period) + period) % period;
    y = ((y % period) + period) % period;
    return float(Hash(uint32_t(x), uint32_t(y), seed) & 0xFFFF) / 65535.0f;
}

// Smooth value noise in [0, 1] that tiles every period lattice cells.
float ValueNoise(float x, float y, int period, uint32_t seed) {
    int xi = int(std::floor(x)), yi = int(std::floor(y));
    float fx = x - float(xi), fy = y - float(yi);
    // Smoothstep: the slope is 0 at both ends of a cell, so no creases show along the lattice
    // lines.
    fx = fx * fx * (3.0f - 2.0f * fx);
    fy = fy * fy * (3.0f - 2.0f * fy);
    float a = Lattice(xi, yi, period, seed), b = Lattice(xi + 1, yi, period, seed);
    float c = Lattice(xi, yi + 1, period, seed), d = Lattice(xi + 1, yi + 1, period, seed);
    return math::LerpUnclamped(math::LerpUnclamped(a, b, fx), math::LerpUnclamped(c, d, fx), fy);
}

// Sum of octaves, tiling over size pixels with the coarsest cell cell pixels wide.
float Fractal(int px, int py, int size, int cell, int octaves, uint32_t seed) {
    float sum = 0.0f, amp = 0.5f, norm = 0.0f;
    // Each octave halves the cell and the weight, and stops early once the cell would fall below
    // one pixel. Size 256 with cell 64 gives periods 4, 8, 16 and 32.
    for (int o = 0; o < octaves && cell >= 1; ++o, cell /= 2, amp *= 0.5f) {
        int period = std::max(size / cell, 1);
        // A seed of its own for each octave keeps their patterns from repeating one another.
        sum += amp * ValueNoise(float(px) / float(cell), float(py) / float(cell), period, seed + uint32_t(o));
        norm += amp;
    }
    // Dividing by the weights used keeps the result in 0..1 however many octaves ran; four of them
    // add up to 0.9375. With a cell below 1 none runs and the result is 0.
    return norm > 0.0f ? sum / norm : 0.0f;
}

Color Mix(const Color& a, const Color& b, float t) {
    // Callers may pass weights slightly above 1, so the clamp belongs here.
    t = math::Clamp01(t);
    return {math::LerpUnclamped(a.r, b.r, t), math::LerpUnclamped(a.g, b.g, t), math::LerpUnclamped(a.b, b.b, t),
            math::LerpUnclamped(a.a, b.a, t)};
}

TexturePtr Make(int size, const char* name) {
    auto t = std::make_shared<Texture>(size, size);
    t->name = name;
    return t;
}

}  // namespace

TexturePtr Checker(int size, int square, const Color& a, const Color& b) {
    auto t = Make(size, "Checker");
    // A square of 0 would divide by zero below.
    square = std::max(square, 1);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) t->SetPixel(x, y, ((x / square + y / square) % 2 == 0) ? a : b);
    }
    t->Apply();
    return t;
}

TexturePtr Noise(int size, int cell, const Color& a, const Color& b, uint32_t seed) {
    auto t = Make(size, "Noise");
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) t->SetPixel(x, y, Mix(a, b, Fractal(x, y, size, cell, 4, seed)));
    }
    t->Apply();
    return t;
}

TexturePtr CloudWisps(int size, int cell, float coverage, uint32_t seed) {
    auto t = Make(size, "CloudWisps");
    const float edge = 1.0f - math::Clamp01(coverage), soft = 0.18f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Stretched along x, as high cloud is drawn out by the wind.
            const float n = Fractal(x, y * 2, size, cell, 5, seed);
            // Coverage 0.4 puts the edge at 0.6: noise up to 0.6 stays clear, and from 0.78 on it
            // is fully white.
            const float a = math::Clamp01((n - edge) / soft);
            t->SetPixel(x, y, Color(1.0f, 1.0f, 1.0f, a * a * (3.0f - 2.0f * a)));
        }
    }
    t->Apply();
    return t;
}

TexturePtr WoodGrain(int size, const Color& wood, const Color& grain, uint32_t seed) {
    auto t = Make(size, "WoodGrain");
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Rings across x, bent slowly along y; fine streaks on top.
            float warp = Fractal(x, y, size, size / 4, 3, seed) * 6.0f;
            // Twelve whole rings fit the width, so the sine meets itself at the left and right
            // edges; the warp shifts them by up to six rings.
            float rings = float(x) / float(size) * 12.0f + warp;
            float band = 0.5f + 0.5f * std::sin(rings * 2.0f * math::kPi);
            float streak = Fractal(x, y * 8, size, size / 16, 2, seed + 11);
            // The sixth power thins the dark bands to narrow lines: a band of 0.5 drops to about
            // 0.016.
            float g = std::pow(band, 6.0f) * 0.8f + streak * 0.25f;
            t->SetPixel(x, y, Mix(wood, grain, g));
        }
    }
    t->Apply();
    return t;
}

TexturePtr Grass(int size, const Color& light, const Color& dark, uint32_t seed) {
    auto t = Make(size, "Grass");
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            float patch = Fractal(x, y, size, size / 4, 3, seed);
            // Dividing y by 3 gives three pixels in a column the same hash, so a blade is one
            // pixel wide and three tall.
            float blade = float(Hash(uint32_t(x), uint32_t(y / 3), seed + 9) & 0xFF) / 255.0f;
            t->SetPixel(x, y, Mix(light, dark, patch * 0.7f + blade * 0.3f));
        }
    }
    t->Apply();
    return t;
}

TexturePtr Parchment(int size, const Color& paper, const Color& stain, uint32_t seed) {
    auto t = Make(size, "Parchment");
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            float blot = Fractal(x, y, size, size / 4, 4, seed);
            float u = float(x) / float(size - 1) * 2.0f - 1.0f, v = float(y) / float(size - 1) * 2.0f - 1.0f;
            // Distance to the nearest edge as a square, 0 in the middle and 1 at the border; the
            // power keeps the stain near the rim.
            float rim = std::pow(std::max(std::abs(u), std::abs(v)), 6.0f);
            t->SetPixel(x, y, Mix(paper, stain, blot * 0.35f + rim * 0.5f));
        }
    }
    t->Apply();
    return t;
}

TexturePtr SoftDot(int size) {
    auto t = Make(size, "SoftDot");
    t->wrap = TextureWrap::Clamp;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // The half added to each coordinate samples pixel centres, so the spot is symmetric in
            // the picture.
            float u = (float(x) + 0.5f) / float(size) * 2.0f - 1.0f, v = (float(y) + 0.5f) / float(size) * 2.0f - 1.0f;
            float a = math::Clamp01(1.0f - std::sqrt(u * u + v * v));
            t->SetPixel(x, y, Color(1, 1, 1, a * a * (3.0f - 2.0f * a)));
        }
    }
    t->Apply();
    return t;
}

TexturePtr Disc(int size) {
    auto t = Make(size, "Disc");
    t->wrap = TextureWrap::Clamp;
    const float radius = 0.5f * float(size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float dx = float(x) + 0.5f - radius, dy = float(y) + 0.5f - radius;
            // Alpha is the radius less the distance, clamped: at size 64 it is 1 up to 31 pixels
            // from the centre and 0 from 32 on.
            t->SetPixel(x, y, Color(1, 1, 1, math::Clamp01(radius - 0.5f - std::sqrt(dx * dx + dy * dy) + 0.5f)));
        }
    }
    t->Apply();
    return t;
}

}  // namespace fw::ProceduralTextures
