/*
 * Checks the font atlas, the layout of text into quads, UTF-8 decoding and the bounds of a text
 * object, all without a window. The layout tests pass the fixture's font and one result object to
 * LayoutText and then read quad corners or the block's min and max, with y growing upwards. They
 * compare positions with each other or with the origin, so they do not depend on the exact widths
 * of the font's letters.
 */
#include "platform/render/TextLayout.h"

#include "platform/GameObject.h"
#include "platform/render/FontAtlas.h"
#include "platform/render/TextMesh.h"
#include "platform/HeadlessRenderFixture.h"

namespace fw {
namespace {

class TextLayoutTest : public test::HeadlessRenderTest {
protected:
    // Bound while the test object is being constructed, so the base class must have set `render`
    // by the end of its own constructor; SetUp would be too late.
    FontAtlas& font = render->font();
    TextLayoutResult layout;
};

TEST_F(TextLayoutTest, TheShippedFontLoadsIntoTheDistanceFieldAtlas) {
    ASSERT_TRUE(font.loaded());
    const Glyph* a = font.GetGlyph(U'A');
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->present);
    EXPECT_GT(a->width, 0);
    // A distance field: inside the letter above the middle value, far outside near zero.
    const auto& px = font.texture()->pixels();
    int inside = 0, outside = 0;
    for (int y = a->y; y < a->y + a->height; ++y) {
        for (int x = a->x; x < a->x + a->width; ++x) {
            // One byte per texel, in rows as long as the texture is wide.
            uint8_t v = px[size_t(y) * size_t(font.texture()->width()) + size_t(x)];
            inside += v > 140;
            outside += v < 40;
        }
    }
    EXPECT_GT(inside, 10);
    EXPECT_GT(outside, 20);
    EXPECT_FLOAT_EQ(font.texture()->GetPixel(a->x, a->y).a, float(px[size_t(a->y) * 1024 + size_t(a->x)]) / 255.0f);
    // A missing character still yields a glyph to look at, with `present` false, so callers can
    // tell it from a drawable one.
    EXPECT_FALSE(font.GetGlyph(U'\U0001F600')->present) << "a character the font lacks draws as nothing";
}

TEST_F(TextLayoutTest, LinesAlignLeftCentreAndRight) {
    float shortStart[3], longStart[3];
    for (TextAlignment a : {TextAlignment::Left, TextAlignment::Center, TextAlignment::Right}) {
        LayoutText(font, "WWWW\nii", 10.0f, 1.0f, a, TextAnchor::UpperLeft, layout);
        ASSERT_EQ(layout.lines, 2);
        // Four W and two i; the line break makes no quad. Quad 0 therefore starts the long line
        // and quad 4 the short one.
        ASSERT_EQ(layout.quads.size(), 6u);
        EXPECT_LT(layout.quads[4].max.y, layout.quads[0].min.y + 1.0f) << "the second line sits lower";
        // The alignment is used as an array index, which needs Left, Center and Right to be 0, 1
        // and 2.
        longStart[int(a)] = layout.quads[0].min.x;
        shortStart[int(a)] = layout.quads[4].min.x;
    }
    // The widest line fixes the block; the short one moves by all or half of the spare width.
    EXPECT_FLOAT_EQ(longStart[0], longStart[1]);
    EXPECT_FLOAT_EQ(longStart[0], longStart[2]);
    // Right alignment moves the short line by the whole spare width and centring by half: with 40
    // to spare, by 40 and by 20.
    float spare = shortStart[2] - shortStart[0];
    EXPECT_GT(spare, 10.0f);
    EXPECT_NEAR(shortStart[1] - shortStart[0], spare * 0.5f, 1e-3f);
}

TEST_F(TextLayoutTest, AnchorPlacesTheBlockAroundTheOrigin) {
    LayoutText(font, "Score", 20.0f, 1.0f, TextAlignment::Left, TextAnchor::MiddleCenter, layout);
    // Centred on the origin, a single line of size 20 runs from -10 to 10 in height.
    EXPECT_NEAR(layout.min.x, -layout.max.x, 1e-3f);
    EXPECT_NEAR(layout.min.y, -layout.max.y, 1e-3f);
    EXPECT_NEAR(layout.max.y - layout.min.y, 20.0f, 1e-3f);
    LayoutText(font, "Score", 20.0f, 1.0f, TextAlignment::Left, TextAnchor::LowerRight, layout);
    EXPECT_NEAR(layout.max.x, 0.0f, 1e-3f);
    EXPECT_NEAR(layout.min.y, 0.0f, 1e-3f);
}

TEST_F(TextLayoutTest, Utf8DecodesAndBadBytesBecomeReplacements) {
    // One, two and three byte sequences, then a stray byte: 1 + 2 + 3 + 1 = 7 bytes, all of which
    // must be consumed.
    std::string s = "a\xC3\xA9\xE2\x82\xAC\xFF";
    size_t i = 0;
    EXPECT_EQ(NextCodePoint(s, i), U'a');
    EXPECT_EQ(NextCodePoint(s, i), U'\u00E9');
    EXPECT_EQ(NextCodePoint(s, i), U'\u20AC');
    EXPECT_EQ(NextCodePoint(s, i), char32_t(0xFFFD));
    EXPECT_EQ(i, s.size());
    // The first two bytes of a three byte sequence. The decoder must give a replacement and not
    // move the index past the end, or a loop over the string would read beyond it.
    std::string cut = "\xE2\x82";
    i = 0;
    EXPECT_EQ(NextCodePoint(cut, i), char32_t(0xFFFD));
    EXPECT_LE(i, cut.size());
}

TEST_F(TextLayoutTest, TextMeshBoundsScaleWithCharacterSizeAndPose) {
    auto* t = Make<TextMesh>("Points", {0, 2, 10});
    t->text = "+150";
    t->characterSize = 1.0f;
    Bounds small = t->bounds();
    t->characterSize = 2.0f;
    Bounds big = t->bounds();
    EXPECT_NEAR(big.size().x, small.size().x * 2.0f, 1e-3f);
    // Doubling the size leaves the middle at the object's own height and depth, so the text grows
    // evenly up and down.
    EXPECT_NEAR(big.center.y, 2.0f, 1e-3f);
    EXPECT_NEAR(big.center.z, 10.0f, 1e-3f);
}

}  // namespace
}  // namespace fw
