// The phone's motion axes turned onto the picture's: however the phone is turned, holding the picture
// upright reads "up" on the picture's y, and lowering the picture's right edge reads towards its left.
#include <gtest/gtest.h>

#include "platform/web/ScreenAxes.h"

namespace fw {
namespace {

constexpr float g = 9.81f;

TEST(ScreenAxes, EveryTurnOfThePhoneReadsAlongThePicture) {
    struct Case {
        const char* pose;
        int angle;         // the browser's screen.orientation.angle
        Axes3 device;      // the reading along the phone's own axes
        Axes3 expected;    // along the picture
    };
    // The phone's edge that points up in each pose: its top (0), its right edge (90: lying on its side
    // with the top to the left), its bottom (180), its left edge (270).
    const Case cases[] = {
        {"portrait, upright", 0, {0, g, 0}, {0, g, 0}},
        {"landscape, top to the left, upright", 90, {g, 0, 0}, {0, g, 0}},
        {"upside down, upright", 180, {0, -g, 0}, {0, g, 0}},
        {"landscape, top to the right, upright", 270, {-g, 0, 0}, {0, g, 0}},
        // Lowering the picture's right edge: "up" leans towards the picture's left.
        {"portrait, right edge lowered", 0, {-3, 9, 0}, {-3, 9, 0}},
        {"landscape left, right edge lowered", 90, {9, 3, 0}, {-3, 9, 0}},
        {"landscape right, right edge lowered", 270, {-9, -3, 0}, {-3, 9, 0}},
        // Lying flat, screen up: only z, whatever the turn.
        {"flat, landscape left", 90, {0, 0, g}, {0, 0, g}},
        {"a turn given as -90", -90, {-g, 0, 0}, {0, g, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pose);
        const Axes3 s = DeviceToScreenAxes(c.device, c.angle);
        EXPECT_FLOAT_EQ(s.x, c.expected.x);
        EXPECT_FLOAT_EQ(s.y, c.expected.y);
        EXPECT_FLOAT_EQ(s.z, c.expected.z);
    }
}

}  // namespace
}  // namespace fw
