// The credits' portraits: stored as painted, parchments the size of the opponents', each showing its
// own person in the frame and the tools of the trade on both sides below it.
#include <gtest/gtest.h>

#include <string>

#include "tests/art/PictureChecks.h"
#include "tools/art/Credits.h"
#include "tools/art/Palette.h"

namespace fw::art {
namespace {

TEST(CreditsTest, EachPortraitIsStoredAsPaintedOnOpaqueParchment) {
    const std::vector<std::string> expected = {"Rudlo", "Vemko", "Kesti"};
    ASSERT_EQ(CreditsPortraits().size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        const CreditsPortrait& c = CreditsPortraits()[i];
        ASSERT_EQ(std::string(c.name), expected[i]);
        SCOPED_TRACE(expected[i]);
        const Picture p = c.paint();
        EXPECT_TRUE(IsStoredAs(p, "Menus/Textures/" + expected[i] + "_credits.png", "credits"));
        EXPECT_EQ(p.width, kParchmentSize);
        EXPECT_EQ(p.height, kParchmentSize);
        size_t seeThrough = 0;
        for (size_t k = 3; k < p.rgba.size(); k += 4) seeThrough += p.rgba[k] != 255;
        EXPECT_EQ(seeThrough, 0u);
    }
}

// How much of a corner below the frame (from x0 of the width, 0.3 wide, outside the oval) is painted
// in neither paper nor ink.
int PaintBelowTheFrame(const Picture& p, float x0) {
    const float s = float(p.width);
    int painted = 0;
    for (float y = 0.7f * s; y < 0.93f * s; y += 2.0f) {
        for (float x = x0 * s; x < (x0 + 0.3f) * s; x += 2.0f) {
            const float u = (x / s - 0.5f) / 0.31f, v = (y / s - 0.44f) / 0.35f;
            if (u * u + v * v < 1.0f) continue;
            const uint8_t* px = PixelAt(p, {x, y});
            painted += !Near(px, palette::kParchment, 40) && !Near(px, palette::kInk, 30) && !Near(px, Color::Hex(0xC9B48A), 30);
        }
    }
    return painted;
}

TEST(CreditsTest, ShowsItsPersonAndATradeOnEitherSide) {
    std::vector<Picture> shown;
    for (const CreditsPortrait& c : CreditsPortraits()) {
        SCOPED_TRACE(std::string(c.name));
        const Picture p = Stored("Menus/Textures/" + std::string(c.name) + "_credits.png");
        ASSERT_EQ(p.width, kParchmentSize);
        // The bust's square in the frame runs from (0.14, 0.1) of the sheet, 0.72 of it wide.
        const float s = float(p.width);
        const Vector2 bust = Vector2(0.14f, 0.1f) * s;
        EXPECT_TRUE(Near(PixelAt(p, bust + Vector2(0.5f, 0.51f) * (0.72f * s)), c.who.skin, 6)) << "the face is not in the frame";
        EXPECT_TRUE(Near(PixelAt(p, Vector2(0.24f, 0.44f) * s), c.who.background, 6)) << "behind the bust in the oval";
        // Below the frame on the left and on the right, something that is neither paper nor ink.
        for (float x0 : {0.08f, 0.62f}) EXPECT_GT(PaintBelowTheFrame(p, x0), 350) << "no prop below the frame at x " << x0 << ": " << PaintBelowTheFrame(p, x0);
        shown.push_back(p);
    }
    // An opponent's parchment, with only ink arrows below its frame, does not pass for one with props.
    const Picture plain = Stored("Opponents/Wilbur/Intro_Parchment.png");
    ASSERT_FALSE(plain.rgba.empty());
    for (float x0 : {0.08f, 0.62f}) EXPECT_LT(PaintBelowTheFrame(plain, x0), 350) << "x " << x0 << ": " << PaintBelowTheFrame(plain, x0);
    for (size_t i = 0; i < shown.size(); ++i) {
        for (size_t j = i + 1; j < shown.size(); ++j) EXPECT_NE(shown[i].rgba, shown[j].rgba);
    }
}

}  // namespace
}  // namespace fw::art
