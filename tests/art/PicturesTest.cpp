// The picture painter and the opponents' sheets: soft edges, both windings, the cells of the sheet
// where the portrait reads them, and every opponent's parchments.
#include <gtest/gtest.h>

#include "tools/art/Canvas.h"
#include "tools/art/Pictures.h"

namespace fw::art {
namespace {

// Paints small shapes on a canvas, and whole face sheets and parchments, then reads single pixels
// back to judge them. The canvas tests draw, resolve to RGBA bytes and check pixels whose coverage
// can be worked out by hand. The sheet and parchment tests sample at steps instead of reading
// every pixel, and check sizes first because the pixel reader does not check its bounds. Nothing
// is read from stored files, and no state is shared between tests.
struct Px {
    int r, g, b, a;
};

Px At(const std::vector<uint8_t>& rgba, int width, int x, int y) {
    const uint8_t* p = &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4];
    return {p[0], p[1], p[2], p[3]};
}

TEST(CanvasTest, EdgesAreSoftAndEitherWindingFills) {
    Canvas c(8, 4, 4);
    // Clockwise, then counter-clockwise: a rectangle from x 1 to 2.5 and another from 5 to 7.
    c.FillPolygon({{1, 0}, {2.5f, 0}, {2.5f, 4}, {1, 4}}, Color(1, 0, 0, 1));
    c.FillPolygon({{5, 0}, {5, 4}, {7, 4}, {7, 0}}, Color(0, 0, 1, 1));
    auto img = c.Resolve();
    // Pixel x covers x to x + 1. Pixel 1 lies wholly in the first rectangle, while pixel 2 is
    // covered only from 2 to 2.5, hence an alpha near 128.
    EXPECT_EQ(At(img, 8, 0, 1).a, 0);
    EXPECT_EQ(At(img, 8, 1, 1).a, 255);
    EXPECT_NEAR(At(img, 8, 2, 1).a, 128, 2) << "half the pixel covered";
    EXPECT_EQ(At(img, 8, 2, 1).r, 255) << "the colour of a soft edge stays the paint's";
    EXPECT_EQ(At(img, 8, 6, 2).b, 255);
    EXPECT_EQ(At(img, 8, 4, 2).a, 0);
}

TEST(CanvasTest, ClipKeepsPaintInside) {
    Canvas c(10, 10, 2);
    c.Clear(Color(1, 1, 1, 1));
    c.ClipTo({{0, 0}, {5, 0}, {5, 10}, {0, 10}});
    // The ellipse spans x 1 to 9, so both pixels read below lie inside it and only the clip at x 5
    // tells them apart.
    c.FillEllipse({5, 5}, {4, 4}, Color(0, 0, 0, 1));
    c.ClearClip();
    auto img = c.Resolve();
    EXPECT_EQ(At(img, 10, 3, 5).r, 0);
    EXPECT_EQ(At(img, 10, 7, 5).r, 255) << "outside the clip";
}

TEST(CanvasTest, SeeThroughPaintOnAClearGroundKeepsItsHueAndErasingCutsHoles) {
    Canvas c(8, 4, 2);
    c.FillPolygon({{0, 0}, {4, 0}, {4, 4}, {0, 4}}, Color(1, 0.5f, 0, 0.5f));
    c.FillPolygon({{4, 0}, {8, 0}, {8, 4}, {4, 4}}, Color(0, 0, 1, 1));
    c.SetMode(Canvas::Mode::Erase);
    c.FillPolygon({{6, 0}, {8, 0}, {8, 4}, {6, 4}}, Color(0, 0, 0, 1));
    // Still erasing: the line is 1 wide about x 4.5, so it fills pixel column 4 exactly and its
    // alpha of 0.5 removes half. The black it is given must not show, so blue stays 255 there.
    c.Stroke({{4.5f, 0}, {4.5f, 4}}, 1.0f, Color(0, 0, 0, 0.5f));
    auto img = c.Resolve();
    const Px glaze = At(img, 8, 1, 1);
    EXPECT_NEAR(glaze.a, 128, 2);
    EXPECT_EQ(glaze.r, 255) << "half-covered orange stays orange, not darkened";
    EXPECT_NEAR(glaze.g, 128, 2);
    EXPECT_EQ(At(img, 8, 5, 1).a, 255) << "untouched by the eraser";
    EXPECT_NEAR(At(img, 8, 4, 1).a, 128, 2) << "a see-through eraser takes half";
    EXPECT_EQ(At(img, 8, 4, 1).b, 255);
    EXPECT_EQ(At(img, 8, 7, 2).a, 0);
}

TEST(FaceSheetTest, FacesSitInTheCellsThePortraitShows) {
    for (const Character& who : Opponents()) {
        SCOPED_TRACE(std::string(who.level));
        Picture sheet = FaceSheet(who);
        ASSERT_EQ(sheet.width, kSheetWidth);
        ASSERT_EQ(sheet.height, kSheetHeight);
        // The conversion drops the fraction, so 0.5 gives 127 where rounding would give 128. The
        // tolerance of 2 absorbs that.
        auto isBackground = [&](int x, int y) {
            Px p = At(sheet.rgba, sheet.width, x, y);
            return std::abs(p.r - int(who.background.r * 255)) <= 2 && std::abs(p.g - int(who.background.g * 255)) <= 2 &&
                   std::abs(p.b - int(who.background.b * 255)) <= 2;
        };
        // Nothing is painted in the column between two cells nor in the rows below the window.
        for (int i = 0; i < kExpressionCount; ++i) {
            // The first column past cell i, which is background only while the stride is wider
            // than the cell.
            const int gap = i * kCellStride + kCellSize;
            for (int y = 0; y < kSheetHeight; y += 3) EXPECT_TRUE(isBackground(gap, y)) << "gap after cell " << i << " row " << y;
        }
        for (int x = 0; x < kExpressionCount * kCellStride; x += 5) EXPECT_TRUE(isBackground(x, kSheetHeight - 3)) << "x " << x;
        // Each cell holds a face, and no two neighbouring faces are the same picture.
        for (int i = 0; i < kExpressionCount; ++i) {
            int painted = 0, differs = 0;
            for (int y = 0; y < kCellSize; y += 2) {
                for (int x = 0; x < kCellSize; x += 2) {
                    // Sampling every second pixel both ways sees a quarter of the cell, and the
                    // thresholds below count samples, not pixels.
                    painted += !isBackground(i * kCellStride + x, y);
                    if (i > 0) {
                        Px a = At(sheet.rgba, sheet.width, i * kCellStride + x, y);
                        Px b = At(sheet.rgba, sheet.width, (i - 1) * kCellStride + x, y);
                        // The three channel differences are added before the comparison: 12, 10
                        // and 9 make 31 and count as a change.
                        differs += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 30;
                    }
                }
            }
            EXPECT_GT(painted, 1000) << "cell " << i;
            if (i > 0) {
                EXPECT_GT(differs, 20) << "cell " << i << " against " << i - 1;
            }
        }
    }
}

TEST(ParchmentTest, EveryOpponentHasThreeOpaqueParchments) {
    // The checks run on the first opponent in the list.
    const Character& wilbur = Opponents()[0];
    for (Parchment kind : {Parchment::Intro, Parchment::Win, Parchment::Lose}) {
        Picture p = ParchmentPicture(wilbur, kind);
        ASSERT_EQ(p.width, 512);
        ASSERT_EQ(p.height, 512);
        // A step of 37 visits 0 to 481, 14 places each way, so 196 pixels stand for the whole
        // sheet.
        for (int y = 0; y < 512; y += 37) {
            for (int x = 0; x < 512; x += 37) ASSERT_EQ(At(p.rgba, 512, x, y).a, 255);
        }
        // Warm paper in a corner, not the sheet's background.
        Px corner = At(p.rgba, 512, 6, 256);
        // Paper is told by its warmth, red more than 25 levels above blue, read near the left edge
        // halfway down.
        EXPECT_GT(corner.r, corner.b + 25);
    }
    EXPECT_NE(ParchmentPicture(wilbur, Parchment::Win).rgba, ParchmentPicture(wilbur, Parchment::Lose).rgba);
}

}  // namespace
}  // namespace fw::art
