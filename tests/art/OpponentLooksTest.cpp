// Each opponent's pictures and his figure on the range are painted from the same description: the
// portrait's skin, hair, beard, tunic and hat are the figure's, and so are his marks (freckles,
// spectacles, a moustache, a fur collar, a feathered cap or a hood).
#include <gtest/gtest.h>

#include <string>

#include "game/OpponentLook.h"
#include "platform/Engine.h"
#include "tools/art/Portrait.h"

namespace fw::art {
namespace {

TEST(OpponentLooksTest, ThePortraitsShowTheFiguresOnTheRange) {
    Engine engine;
    for (const Character& who : Opponents()) {
        SCOPED_TRACE(std::string(who.level));
        const game::OpponentLook look = game::LoadOpponentLook(engine, who.level);
        EXPECT_EQ(look.skin, who.skin);
        EXPECT_EQ(look.tunic, who.tunic);
        EXPECT_EQ(look.freckles, who.freckles);
        EXPECT_EQ(look.spectacles, who.spectacles);
        EXPECT_EQ(look.moustache, who.moustache);
        EXPECT_EQ(look.wrinkles, who.wrinkles);
        EXPECT_EQ(look.collar == "fur", who.furCollar);
        EXPECT_EQ(look.beard == "full", who.fullBeard);
        EXPECT_EQ(look.beard == "long", who.longBeard);
        EXPECT_TRUE(look.beard == "none" || look.beardColour == who.beard) << "the beard's colour";
        EXPECT_EQ(look.hat == "featheredCap", who.featherCap);
        EXPECT_TRUE(!who.featherCap || look.hatColour == who.cap) << "the cap's colour";
        EXPECT_EQ(look.hat == "hood", who.hairStyle == Hair::Hooded);
        EXPECT_TRUE(look.hat != "hood" || look.hatColour == who.hood) << "the hood's colour";
        EXPECT_EQ(look.hair, who.hair);
        const char* style = who.hairStyle == Hair::Tousled ? "tousled" : who.hairStyle == Hair::Wild ? "wild" : "neat";
        EXPECT_TRUE(who.hairStyle == Hair::Hooded || look.hairStyle == style) << look.hairStyle;
    }
}

}  // namespace
}  // namespace fw::art
