// The menu boards' icons: every icon the menus ask for is in assets/ as the painter draws it today;
// each is ink on a clear ground, inside its margin, centred and bold enough to read 40 pixels tall;
// no two are alike, and the left hand is the right hand mirrored.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <map>
#include <string>

#include "tests/art/PictureChecks.h"
#include "tools/art/Icons.h"

namespace fw::art {
namespace {

// The icons the menus load, "Menus/Icons/<Name>Icon", in the menus' numbering from 1.
const std::array<const char*, 28> kMenuIconNames = {
    "VibrationOn", "VibrationOff", "Question", "Exclamation", "SoundOn",     "SoundOff",   "MusicOn",  "MusicOff",
    "TiltFast",    "TiltSlow",     "VertTilt", "HorizTilt",   "RightHanded", "LeftHanded", "Menu",     "Cog",
    "Ok",          "Play",         "Restart",  "Quit",        "Controls",    "Calibrate",  "View",     "MainMenu",
    "AimTrailOn",  "AimTrailOff",  "BatterySaverOn", "BatterySaverOff"};

// The ink as bytes, 59, 42 and 26. The colour check below allows 3 levels either way, so red may
// run from 56 to 62.
constexpr int kInkR = 0x3B, kInkG = 0x2A, kInkB = 0x1A;

class IconsTest : public ::testing::Test {
protected:
    // Painting all of them once serves every test.
    static const std::map<std::string, Picture>& Painted() {
        // A function's static is filled on the first call and kept for the rest of the run. The
        // map sorts by name, so loops over it do not follow the menus' order, and two designs with
        // one name would share an entry.
        static const std::map<std::string, Picture> all = [] {
            std::map<std::string, Picture> m;
            for (const IconDesign& icon : MenuIcons()) m[std::string(icon.name)] = IconPicture(icon);
            return m;
        }();
        return all;
    }
    // Four bytes a pixel, row by row, with alpha last: at width 256, pixel (1, 2) has its alpha at
    // (2 * 256 + 1) * 4 + 3 = 2055. There is no bounds check, so x and y must lie in the picture.
    static int Alpha(const Picture& p, int x, int y) { return p.rgba[(size_t(y) * size_t(p.width) + size_t(x)) * 4 + 3]; }
};

TEST_F(IconsTest, EveryIconTheMenusLoadIsStoredAsThePainterDrawsIt) {
    std::vector<std::string> names;
    for (const IconDesign& icon : MenuIcons()) names.emplace_back(icon.name);
    // Compares order and count as well as spelling. It has to stop the test on a mismatch, because
    // at() below throws for a name that was not painted.
    ASSERT_EQ(names, std::vector<std::string>(kMenuIconNames.begin(), kMenuIconNames.end()));
    for (const char* name : kMenuIconNames) {
        EXPECT_TRUE(IsStoredAs(Painted().at(name), "Menus/Icons/" + std::string(name) + "Icon.png", "icons"));
    }
}

TEST_F(IconsTest, EachIsBoldInkOnAClearGroundCentredInsideItsMargin) {
    for (const auto& [name, p] : Painted()) {
        SCOPED_TRACE(name);
        // The low bounds start past the far edge and the high ones at -1, so the first solid pixel
        // sets all four. With no solid pixel, the spans come out negative and the size check
        // fails.
        int lowX = p.width, lowY = p.height, highX = -1, highY = -1, solidInMiddle = 0, offInk = 0, inMargin = 0;
        for (int y = 0; y < p.height; ++y) {
            for (int x = 0; x < p.width; ++x) {
                const uint8_t* px = &p.rgba[(size_t(y) * size_t(p.width) + size_t(x)) * 4];
                // A fully clear pixel has no visible colour, so whatever its other bytes hold is
                // not held against the ink.
                if (px[3] == 0) continue;
                const bool margin = x < 12 || y < 12 || x >= p.width - 12 || y >= p.height - 12;
                inMargin += margin;
                // Faint edge pixels count too: softness may show only in alpha, never as a tint in
                // the colour.
                offInk += std::abs(px[0] - kInkR) > 3 || std::abs(px[1] - kInkG) > 3 || std::abs(px[2] - kInkB) > 3;
                solidInMiddle += px[3] == 255 && x >= 64 && x < 192 && y >= 64 && y < 192;
                // Only pixels at least half opaque set the bounds, so a faint fringe on one side
                // cannot shift the measured centre.
                if (px[3] >= 128) {
                    lowX = std::min(lowX, x), highX = std::max(highX, x);
                    lowY = std::min(lowY, y), highY = std::max(highY, y);
                }
            }
        }
        EXPECT_EQ(inMargin, 0) << "paint within 12 pixels of the edge";
        EXPECT_EQ(offInk, 0) << "pixels not in the board's ink";
        EXPECT_GT(solidInMiddle, 1500) << "too little ink in the middle";
        // Pixels run from 0 to 255, so the middle is 127.5: bounds of 40 and 215 hit it exactly.
        // Sideways an icon may sit up to 10 pixels off, up or down only 4.
        EXPECT_NEAR((lowX + highX) * 0.5f, 127.5f, 10.0f);
        EXPECT_NEAR((lowY + highY) * 0.5f, 127.5f, 4.0f);
        EXPECT_GT(std::max(highX - lowX, highY - lowY), 150) << "too small to fill a board's icon place";
        // Shown 40 pixels tall, lines must still come out solid somewhere, not as a grey haze.
        int solidSmall = 0;
        for (int y = 0; y < 40; ++y) {
            for (int x = 0; x < 40; ++x) {
                int sum = 0, n = 0;
                // 256 / 40 is 6.4, so the integer bounds give blocks of 6 or 7 pixels that meet
                // without gap or overlap: block 1 covers 6 to 11, block 2 covers 12 to 18.
                for (int j = y * 256 / 40; j < (y + 1) * 256 / 40; ++j) {
                    for (int i = x * 256 / 40; i < (x + 1) * 256 / 40; ++i, ++n) sum += Alpha(p, i, j);
                }
                // The block's mean alpha must reach 220, so a thin line crossing a mostly clear
                // block does not count.
                solidSmall += sum / n >= 220;
            }
        }
        EXPECT_GT(solidSmall, 60) << "lines too thin to read 40 pixels tall";
    }
}

TEST_F(IconsTest, NoTwoIconsLookAlike) {
    const auto& all = Painted();
    for (auto a = all.begin(); a != all.end(); ++a) {
        // Starting after a compares each pair once and never an icon with itself.
        for (auto b = std::next(a); b != all.end(); ++b) {
            int differ = 0;
            for (int y = 0; y < 256; ++y) {
                // Alpha alone is compared, since the icons share one ink and differ only in shape.
                // A change of more than half the range is needed, so soft edges hardly count.
                for (int x = 0; x < 256; ++x) differ += std::abs(Alpha(a->second, x, y) - Alpha(b->second, x, y)) > 128;
            }
            // The bound is 65536 / 40, that is 1638 pixels in whole numbers.
            EXPECT_GT(differ, 256 * 256 / 40) << a->first << " and " << b->first;
        }
    }
}

TEST_F(IconsTest, TheLeftHandIsTheRightHandMirrored) {
    const Picture& right = Painted().at("RightHanded");
    const Picture& left = Painted().at("LeftHanded");
    int worst = 0;
    for (int y = 0; y < 256; ++y) {
        // Column 0 of one hand is held against column 255 of the other, and the largest difference
        // anywhere decides.
        for (int x = 0; x < 256; ++x) worst = std::max(worst, std::abs(Alpha(left, x, y) - Alpha(right, 255 - x, y)));
    }
    EXPECT_LE(worst, 8);
    // One symmetric picture stored under both names would pass the mirror check, so the two must
    // also differ.
    EXPECT_NE(left.rgba, right.rgba);
}

}  // namespace
}  // namespace fw::art
