#pragma once
// Tiling textures generated at start-up, so the look lives in code and can be tuned like code.

#include <cstdint>

#include "platform/render/Texture.h"

namespace fw::ProceduralTextures {

// Squares of the given size in pixels, alternating a and b.
TexturePtr Checker(int size, int square, const Color& a, const Color& b);
// Value noise between a and b, tiling, with features about cell pixels wide.
TexturePtr Noise(int size, int cell, const Color& a, const Color& b, uint32_t seed = 1);
// Wood: long grain lines along y between the wood and grain colours.
TexturePtr WoodGrain(int size, const Color& wood, const Color& grain, uint32_t seed = 7);
// Grass: two greens in fine blades and soft patches.
TexturePtr Grass(int size, const Color& light, const Color& dark, uint32_t seed = 3);
// Parchment: warm paper with soft blotches and a darker rim.
TexturePtr Parchment(int size, const Color& paper, const Color& stain, uint32_t seed = 5);
// Wisps of cloud: white where the noise rises above 1 − coverage, clear elsewhere, soft at the edges
// and tiling, with features about cell pixels wide (a veil of high cloud, drifting mist).
TexturePtr CloudWisps(int size, int cell, float coverage, uint32_t seed = 9);
// A soft round spot, white with alpha falling to 0 at the rim (particles).
TexturePtr SoftDot(int size);
// A round spot, white and opaque to a rim one texel soft (markers that must read when small).
TexturePtr Disc(int size);

}  // namespace fw::ProceduralTextures
