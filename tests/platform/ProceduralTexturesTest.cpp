#include "platform/render/ProceduralTextures.h"

#include <gtest/gtest.h>

namespace fw {
namespace {

TEST(ProceduralTexturesTest, CheckerAlternatesSquaresFromTheCorner) {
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
    for (int y = 0; y < 128; y += 8) EXPECT_NEAR(n->GetPixel(127, y).r, n->GetPixel(0, y).r, 0.08f) << y;
}

TEST(ProceduralTexturesTest, SoftDotFadesToNothingAtTheRim) {
    auto t = ProceduralTextures::SoftDot(32);
    EXPECT_GT(t->GetPixel(16, 16).a, 0.9f);
    EXPECT_EQ(t->GetPixel(0, 0).a, 0.0f);
    EXPECT_EQ(t->wrap, TextureWrap::Clamp);
}

}  // namespace
}  // namespace fw
