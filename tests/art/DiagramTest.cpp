// The keep-the-target-up tip: stored as painted and opaque, and it says what it must: the drawn arrow
// points above the resting one, and the target stands higher still, painted where the flight ends.
#include <gtest/gtest.h>

#include "tests/art/PictureChecks.h"
#include "tools/art/Diagram.h"
#include "tools/art/Palette.h"

namespace fw::art {
namespace {

TEST(DiagramTest, IsStoredAsPaintedOpaqueAndWide) {
    const Picture p = ArrowDrawBackDiagram();
    EXPECT_TRUE(IsStoredAs(p, "Menus/Textures/ArrowDrawBackDiagram.png", "tips"));
    EXPECT_EQ(p.width, 512);
    EXPECT_TRUE(p.height == 256 || p.height == 512);
    size_t seeThrough = 0;
    for (size_t i = 3; i < p.rgba.size(); i += 4) seeThrough += p.rgba[i] != 255;
    EXPECT_EQ(seeThrough, 0u);
}

TEST(DiagramTest, TheTargetStandsAboveTheDrawnArrowsPointWhichIsAboveTheRestingOne) {
    const DiagramLayout& l = ArrowDrawBackLayout();
    EXPECT_LT(l.arrowPoint.y, l.levelPoint.y - 10.0f);
    EXPECT_LT(l.target.y, l.arrowPoint.y - 15.0f) << "the target is not above the arrow's point";
    EXPECT_GT(l.target.x - l.targetRadius, l.arrowPoint.x);
    // The straw of the target's rim and middle is painted round that centre, and nowhere else.
    const Picture p = Stored("Menus/Textures/ArrowDrawBackDiagram.png");
    ASSERT_FALSE(p.rgba.empty());
    double sx = 0, sy = 0;
    int n = 0;
    for (int y = 0; y < p.height; ++y) {
        for (int x = 0; x < p.width; ++x) {
            if (!Near(PixelAt(p, Vector2(float(x), float(y))), palette::kStraw, 4)) continue;
            sx += x, sy += y, ++n;
        }
    }
    ASSERT_GT(n, 500);
    EXPECT_NEAR(sx / n, l.target.x, 3.0);
    EXPECT_NEAR(sy / n, l.target.y, 3.0);
}

}  // namespace
}  // namespace fw::art
