// An opponent's description: each fault names the file and the field and leaves only that field at
// its default, so that a damaged description still gives a whole figure.
#include <gtest/gtest.h>

#include "game/OpponentLook.h"

namespace fw::game {
namespace {

TEST(OpponentLookTest, AFaultyFieldKeepsItsDefaultAndTheRestIsRead) {
    std::vector<std::string> errors;
    const OpponentLook look = ReadOpponentLook(R"({
      "build": {"height": 5},
      "hair": {"style": "mohawk", "colour": "#AA3322"},
      "beard": {"style": "long", "colour": "grey"},
      "clothes": {"tunic": "#123456", "robe": "yes"},
      "hat": {"style": "hood", "colour": [0.3, 0.2, 0.4]},
      "cape": true})", "Opponents/Test/Figure.json", errors);
    const std::vector<std::string> expected = {
        "Opponents/Test/Figure.json: the figure has an unknown field \"cape\" (left out)",
        "Opponents/Test/Figure.json: build.height must be a number from 0.7 to 1.3, not 5",
        "Opponents/Test/Figure.json: hair.style must be one of \"tousled\", \"wild\", \"neat\", \"bald\", not \"mohawk\"",
        "Opponents/Test/Figure.json: beard.colour must be a colour \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b]",
        "Opponents/Test/Figure.json: clothes.robe must be true or false, not \"yes\"",
    };
    EXPECT_EQ(errors, expected);
    const OpponentLook defaults;
    EXPECT_FLOAT_EQ(look.height, defaults.height);
    EXPECT_EQ(look.hairStyle, defaults.hairStyle) << "a bad part is left out whole";
    EXPECT_EQ(look.hair, defaults.hair);
    EXPECT_EQ(look.beard, defaults.beard);
    EXPECT_EQ(look.tunic, defaults.tunic) << "the clothes were one part";
    EXPECT_EQ(look.hat, "hood");
    EXPECT_EQ(look.hatColour, Color(0.3f, 0.2f, 0.4f));
}

}  // namespace
}  // namespace fw::game
