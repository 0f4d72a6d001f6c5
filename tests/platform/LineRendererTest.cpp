#include "platform/render/LineRenderer.h"

#include <gtest/gtest.h>

#include <vector>

#include "ExpectVector.h"
#include "platform/GameObject.h"
#include "platform/HeadlessRenderFixture.h"

namespace fw {
namespace {

class LineRendererTest : public test::HeadlessRenderTest {
protected:
    std::vector<Vector3> Dots(const LineRenderer& line) {
        std::vector<Vector3> dots;
        line.ForEachDot([&](const Vector3& p) { dots.push_back(p); });
        return dots;
    }
};

TEST_F(LineRendererTest, DotsFallAtEvenStepsAlongTheLineAcrossItsCorners) {
    auto* line = Make<LineRenderer>("Trail");
    line->style = LineStyle::Dotted;
    line->dotSpacing = 0.4f;
    // 0.5 along x, then 1.0 up, then 0.25 back: dots at 0, 0.4, 0.8, 1.2 and 1.6 metres along.
    const Vector3 points[] = {{0, 0, 0}, {0.5f, 0, 0}, {0.5f, 1.0f, 0}, {0.25f, 1.0f, 0}};
    line->SetPositions(points, 4);
    const std::vector<Vector3> dots = Dots(*line);
    const Vector3 expected[] = {{0, 0, 0}, {0.4f, 0, 0}, {0.5f, 0.3f, 0}, {0.5f, 0.7f, 0}, {0.4f, 1.0f, 0}};
    ASSERT_EQ(dots.size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        ExpectNear(dots[i], expected[i], 1e-5f);
    }

    // A point said twice makes no second dot; one point is one dot; no spacing, no dots.
    const Vector3 repeated[] = {{0, 0, 0}, {0, 0, 0}, {1.0f, 0, 0}};
    line->SetPositions(repeated, 3);
    EXPECT_EQ(Dots(*line).size(), 3u);  // 0, 0.4, 0.8
    line->SetPositions(points, 1);
    EXPECT_EQ(Dots(*line).size(), 1u);
    line->dotSpacing = 0.0f;
    EXPECT_TRUE(Dots(*line).empty());
}

}  // namespace
}  // namespace fw
