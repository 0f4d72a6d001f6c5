/*
 * Decides when ground far from the eye may be drawn in a plain colour in place of its texture, and
 * checks the average such a colour can be taken from. A material sets a threshold in metres, and a
 * piece goes plain once one pixel covers more of it than that along the view. Distance, a low
 * viewing angle and a coarser screen all widen that footprint. Materials that set no threshold,
 * are transparent or have no texture are left as they are.
 */
#include "platform/render/PlainDetail.h"

#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "platform/render/Material.h"

namespace fw {
namespace {

// A pixel of a 60° view 540 pixels high, one metre off.
const float kPixel = 2.0f * std::tan(30.0f * math::kDeg2Rad) / 540.0f;

TEST(PlainDetailTest, OnlyFarGroundSeenAtAGrazingAngleGoesPlain) {
    Material ground;
    ground.mainTexture = std::make_shared<Texture>(4, 4);
    ground.plainFromPixelSize = 0.3f;
    const Vector3 eye(0.0f, 2.0f, 0.0f);
    // Flat pieces of ground 20 m square, half a metre of relief.
    auto piece = [](float z, float y = 0.25f, float half = 0.25f) { return Bounds{{0.0f, y, z}, {10.0f, half, 10.0f}}; };
    struct Case {
        const char* what;
        Bounds bounds;
        float pixel;
        bool plain;
    };
    // piece(30) is 20 m deep, so its near edge is 20 m ahead. Halving the pixel halves the
    // footprint from 0.43 to 0.21 m, which falls below the 0.3 m threshold.
    const Case cases[] = {
        {"the piece under the eye", piece(0.0f), kPixel, false},
        {"a piece 20 m ahead: a pixel spans 0.43 m of it along the view", piece(30.0f), kPixel, true},
        {"the same at twice the resolution: 0.21 m", piece(30.0f), kPixel * 0.5f, false},
        {"a piece 60 m ahead", piece(70.0f), kPixel, true},
        {"a cliff face above the eye 50 m ahead: not seen at a grazing angle", piece(60.0f, 10.0f, 5.0f), kPixel, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DrawnPlain(ground, c.bounds, eye, c.pixel), c.plain) << c.what << ": footprint "
                                                                       << PixelFootprint(c.bounds, eye, c.pixel);
    }
    // Materials that do not ask for it, or could not show it, keep their texture however far.
    Material never = ground;
    never.plainFromPixelSize = 0.0f;
    Material seeThrough = ground;
    seeThrough.transparent = true;
    Material untextured = ground;
    untextured.mainTexture = nullptr;
    // Each copy differs from ground in one setting, and piece(70) does go plain with ground
    // itself, so that one setting must be what keeps the texture.
    for (const Material* m : {&never, &seeThrough, &untextured}) EXPECT_FALSE(DrawnPlain(*m, piece(70.0f), eye, kPixel));
}

TEST(PlainDetailTest, ATexturesAverageIsTheMeanOfItsPixels) {
    Texture t(2, 2);
    t.SetPixel(0, 0, Color(1.0f, 0.0f, 0.0f, 1.0f));
    t.SetPixel(1, 0, Color(0.0f, 1.0f, 0.0f, 1.0f));
    t.SetPixel(0, 1, Color(0.0f, 0.0f, 1.0f, 1.0f));
    // Its colour counts in full although its alpha is 0: red is (1 + 0 + 0 + 1) / 4 = 0.5, where
    // weighting by alpha would give 1/3.
    t.SetPixel(1, 1, Color(1.0f, 1.0f, 1.0f, 0.0f));
    const Color a = t.AverageColor();
    EXPECT_NEAR(a.r, 0.5f, 1e-3f);
    EXPECT_NEAR(a.g, 0.5f, 1e-3f);
    EXPECT_NEAR(a.b, 0.5f, 1e-3f);
    EXPECT_NEAR(a.a, 0.75f, 1e-3f);
    EXPECT_EQ(Texture().AverageColor(), Color()) << "no pixels: white, which changes nothing it multiplies";
}

}  // namespace
}  // namespace fw
