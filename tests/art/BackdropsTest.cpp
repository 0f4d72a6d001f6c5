// The backdrops behind the menus: stored as the painter draws them, opaque everywhere (the screen
// behind them is never meant to show), 2:1, and the credits' one in evening light. Only the first
// test paints; the others look at the stored pictures it vouches for.
#include <gtest/gtest.h>

#include "tests/art/PictureChecks.h"
#include "tools/art/Backdrops.h"

namespace fw::art {
namespace {

struct Tone {
    double brightness = 0, warmth = 0;  // mean of r+g+b, and of r-b, over a band of rows
};

Tone Band(const Picture& p, float fromRow, float toRow) {
    Tone t;
    long n = 0;
    for (int y = int(fromRow * float(p.height)); y < int(toRow * float(p.height)); ++y) {
        for (int x = 0; x < p.width; x += 4, ++n) {
            const uint8_t* px = &p.rgba[(size_t(y) * size_t(p.width) + size_t(x)) * 4];
            t.brightness += px[0] + px[1] + px[2];
            t.warmth += int(px[0]) - int(px[2]);
        }
    }
    t.brightness /= double(n);
    t.warmth /= double(n);
    return t;
}

TEST(BackdropsTest, AreStoredAsPaintedOpaqueAndTwiceAsWideAsTall) {
    const struct {
        Picture picture;
        const char* file;
    } cases[] = {{MenuBackground(), "Menus/Textures/MenuBackground.png"}, {CreditsBackground(), "Menus/Textures/CreditsBackground.png"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_TRUE(IsStoredAs(c.picture, c.file, "backdrops"));
        EXPECT_EQ(c.picture.width, 2 * c.picture.height);
        EXPECT_GE(c.picture.height, 512);
        size_t seeThrough = 0;
        for (size_t i = 3; i < c.picture.rgba.size(); i += 4) seeThrough += c.picture.rgba[i] != 255;
        EXPECT_EQ(seeThrough, 0u);
    }
}

TEST(BackdropsTest, TheCreditsBackdropIsInEveningLight) {
    const Picture day = Stored("Menus/Textures/MenuBackground.png"), evening = Stored("Menus/Textures/CreditsBackground.png");
    ASSERT_FALSE(day.rgba.empty());
    ASSERT_FALSE(evening.rgba.empty());
    const Tone daySky = Band(day, 0.0f, 0.3f), eveningSky = Band(evening, 0.0f, 0.3f);
    const Tone dayHorizon = Band(day, 0.35f, 0.45f), eveningHorizon = Band(evening, 0.35f, 0.45f);
    const Tone dayLand = Band(day, 0.7f, 1.0f), eveningLand = Band(evening, 0.7f, 1.0f);
    EXPECT_LT(eveningSky.brightness, daySky.brightness - 60);
    EXPECT_GT(eveningHorizon.warmth, dayHorizon.warmth + 60) << "a warm glow low in the sky";
    EXPECT_LT(eveningLand.brightness, dayLand.brightness - 60);
    EXPECT_LT(dayHorizon.warmth, 0) << "the day's sky is blue";
}

}  // namespace
}  // namespace fw::art
