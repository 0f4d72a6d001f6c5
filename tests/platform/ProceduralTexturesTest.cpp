/*
 * Checks textures that are computed and not loaded, by reading single pixels back. Those meant to
 * be laid side by side are compared at opposite edges, where a jump would show as a seam. The
 * generators in the table run twice with the same arguments and must give identical pixels.
 */
#include "platform/render/ProceduralTextures.h"

#include <gtest/gtest.h>

namespace fw {
namespace {

TEST(ProceduralTexturesTest, CheckerAlternatesSquaresFromTheCorner) {
    // A square's colour follows from whether x / 32 + y / 32, in whole numbers, is even: (31, 31)
    // gives 0, (32, 0) gives 1 and (32, 32) gives 2.
    auto t = ProceduralTextures::Checker(256, 32, Color(1, 1, 1), Color(0.2f, 0.2f, 0.2f));
    ASSERT_EQ(t->width(), 256);
    EXPECT_EQ(t->GetPixel(0, 0), Color(1, 1, 1));
    EXPECT_EQ(t->GetPixel(31, 31), Color(1, 1, 1));
    EXPECT_NEAR(t->GetPixel(32, 0).r, 0.2f, 0.003f);
    EXPECT_NEAR(t->GetPixel(0, 32).r, 0.2f, 0.003f);
    EXPECT_EQ(t->GetPixel(32, 32), Color(1, 1, 1));
}

TEST(ProceduralTexturesTest, GeneratedTexturesTileAndRepeatForTheSameSeed) {
    struct Case {
        const char* name;
        TexturePtr (*make)();
    };
    const Case cases[] = {
        {"noise", [] { return ProceduralTextures::Noise(128, 32, Color(0, 0, 0), Color(1, 1, 1)); }},
        {"wood", [] { return ProceduralTextures::WoodGrain(128, Color(1, 1, 1), Color(0, 0, 0)); }},
        {"grass", [] { return ProceduralTextures::Grass(128, Color(1, 1, 1), Color(0, 0, 0)); }},
        {"parchment", [] { return ProceduralTextures::Parchment(128, Color(1, 1, 1), Color(0, 0, 0)); }},
    };
    for (const Case& c : cases) {
        TexturePtr a = c.make(), b = c.make();
        EXPECT_EQ(a->pixels(), b->pixels()) << c.name << " is deterministic";
        // Not a flat colour.
        float lo = 1, hi = 0;
        for (int x = 0; x < 128; ++x) {
            float v = a->GetPixel(x, 64).r;
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
        EXPECT_GT(hi - lo, 0.1f) << c.name;
    }
    // Noise wraps: the last column runs on smoothly into the first.
    auto n = ProceduralTextures::Noise(128, 32, Color(0, 0, 0), Color(1, 1, 1));
    // Columns 127 and 0 become neighbours when the texture repeats, so they may differ by no more
    // than a small step.
    for (int y = 0; y < 128; y += 8) EXPECT_NEAR(n->GetPixel(127, y).r, n->GetPixel(0, y).r, 0.08f) << y;
}

TEST(ProceduralTexturesTest, CloudWispsCoverAboutTheShareAskedForAndWrapOnBothAxes) {
    // Below any possible share, so the first coverage passes the comparison as long as its share
    // is not negative.
    float lastCover = -1.0f;
    for (float coverage : {0.2f, 0.5f, 0.8f}) {
        auto t = ProceduralTextures::CloudWisps(128, 32, coverage);
        int cloudy = 0;
        for (int y = 0; y < 128; ++y) {
            for (int x = 0; x < 128; ++x) {
                const Color c = t->GetPixel(x, y);
                // Rebuilding the colour from three channels drops the varying alpha from the
                // comparison.
                EXPECT_EQ(Color(c.r, c.g, c.b), Color(1, 1, 1));  // white; only the alpha varies
                cloudy += c.a > 0.5f;
            }
        }
        const float cover = float(cloudy) / float(128 * 128);
        EXPECT_GT(cover, lastCover) << coverage;
        lastCover = cover;
        // It slides seamlessly: the last row and column run on into the first.
        for (int i = 0; i < 128; i += 8) {
            EXPECT_NEAR(t->GetPixel(127, i).a, t->GetPixel(0, i).a, 0.25f) << coverage << " column, row " << i;
            EXPECT_NEAR(t->GetPixel(i, 127).a, t->GetPixel(i, 0).a, 0.35f) << coverage << " row, column " << i;
        }
    }
    // Holds the share from the last round, coverage 0.8. The bound is loose because the coverage
    // asked for is a rough measure and not an exact count.
    EXPECT_GT(lastCover, 0.4f);
    EXPECT_EQ(ProceduralTextures::CloudWisps(64, 16, 0.0f)->GetPixel(10, 10).a, 0.0f);
}

TEST(ProceduralTexturesTest, SoftDotFadesToNothingAtTheRim) {
    auto t = ProceduralTextures::SoftDot(32);
    // With 32 pixels the centre falls on the corner between pixels 15 and 16, so this pixel is
    // beside the peak and not on it.
    EXPECT_GT(t->GetPixel(16, 16).a, 0.9f);
    // The corner lies about 21.9 pixels from the centre, outside the 16-pixel rim.
    EXPECT_EQ(t->GetPixel(0, 0).a, 0.0f);
    EXPECT_EQ(t->wrap, TextureWrap::Clamp);
}

}  // namespace
}  // namespace fw
