// The group picture that closes the game: stored as painted, opaque, and all five opponents in it,
// each face uncovered in its own skin with the colour that tells him apart where it belongs.
#include <gtest/gtest.h>

#include <string>

#include "tests/art/PictureChecks.h"
#include "tools/art/GroupShot.h"

namespace fw::art {
namespace {

TEST(GroupShotTest, IsStoredAsPaintedOpaqueAndLargeEnough) {
    const Picture p = GroupShot();
    EXPECT_TRUE(IsStoredAs(p, "Menus/Textures/GroupShot.png", "group"));
    EXPECT_TRUE(p.width == p.height || p.width == 2 * p.height) << p.width << "x" << p.height;
    EXPECT_GE(std::min(p.width, p.height), 512);
    size_t seeThrough = 0;
    for (size_t i = 3; i < p.rgba.size(); i += 4) seeThrough += p.rgba[i] != 255;
    EXPECT_EQ(seeThrough, 0u);
}

TEST(GroupShotTest, ShowsAllFiveFacesEachInHisColours) {
    const Picture p = Stored("Menus/Textures/GroupShot.png");
    ASSERT_FALSE(p.rgba.empty());
    // What tells each apart at a glance, and the part of the bust square (x0, y0, x1, y1) it is in.
    const struct {
        const char* level;
        Color Character::*mark;
        Vector2 from, to;
    } cases[] = {
        {"Wilbur", &Character::hair, {0.25f, 0.1f}, {0.75f, 0.4f}},   {"Bjorn", &Character::beard, {0.25f, 0.6f}, {0.75f, 0.8f}},
        {"Fitzroy", &Character::cap, {0.25f, 0.1f}, {0.75f, 0.35f}},  {"Albert", &Character::hair, {0.3f, 0.15f}, {0.7f, 0.35f}},
        {"Leonard", &Character::beard, {0.35f, 0.7f}, {0.65f, 0.95f}},
    };
    ASSERT_EQ(GroupPlaces().size(), 5u);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        const GroupPlace* place = nullptr;
        for (const GroupPlace& g : GroupPlaces()) {
            if (Opponents()[size_t(g.opponent)].level == c.level) place = &g;
        }
        ASSERT_NE(place, nullptr) << "not in the picture";
        const Character& who = Opponents()[size_t(place->opponent)];
        // Between the eyes, under the brows: skin on every face, unless someone stands in front.
        const Vector2 face = place->at + Vector2(0.5f, 0.51f) * place->size;
        ASSERT_TRUE(face.x >= 0 && face.y >= 0 && face.x < float(p.width) && face.y < float(p.height));
        EXPECT_TRUE(Near(PixelAt(p, face), who.skin, 6)) << "the face is covered or not his";
        int marked = 0, looked = 0;
        for (float v = c.from.y; v < c.to.y; v += 0.01f) {
            for (float u = c.from.x; u < c.to.x; u += 0.01f, ++looked) {
                const Vector2 at = place->at + Vector2(u, v) * place->size;
                if (at.x >= 0 && at.x < float(p.width)) marked += Near(PixelAt(p, at), who.*c.mark, 8);
            }
        }
        EXPECT_GT(marked, looked / 6) << "too little of his colour where it belongs";
    }
}

}  // namespace
}  // namespace fw::art
