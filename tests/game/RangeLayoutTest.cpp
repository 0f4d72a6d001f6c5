// The range layouts: the Wilbur file reads and keeps its promises (boards in the bands they name,
// paths that move forward in time), and bad layouts are refused with a message naming the fault.
#include <gtest/gtest.h>

#include "game/RangeLayout.h"
#include "platform/Engine.h"

namespace fw::game {
namespace {

// The distance bands of the player's shooting position, metres.
constexpr float kNearRadius = 23.29f;
constexpr float kMidRadius = 58.85f;

TEST(RangeLayoutTest, WilburBoardsStandInTheBandsTheyName) {
    Engine engine;
    std::string error;
    auto layout = ParseRangeLayout(engine.resources().LoadText("Levels/Wilbur.json"), error);
    ASSERT_TRUE(layout.has_value()) << error;
    int bands[2][3] = {};
    int paths[2] = {};
    for (const BoardPlacement& b : layout->boards) {
        SCOPED_TRACE(b.templateName + " stage " + std::to_string(b.stage));
        const float d = glm::length(Vector2(b.position.x, b.position.z) -
                                    Vector2(layout->player.position.x, layout->player.position.z));
        if (b.band == "near") {
            EXPECT_LT(d, kNearRadius);
            ++bands[b.stage - 1][0];
        } else if (b.band == "middle") {
            EXPECT_GE(d, kNearRadius);
            EXPECT_LT(d, kMidRadius);
            ++bands[b.stage - 1][1];
        } else {
            EXPECT_GE(d, kMidRadius);
            ++bands[b.stage - 1][2];
        }
        EXPECT_GT(b.position.z, layout->player.position.z) << "in front of the player";
        if (!b.path.empty()) {
            ++paths[b.stage - 1];
            EXPECT_TRUE(b.loop);
            EXPECT_EQ(b.position, b.path.front().position) << "a board on a path starts at its first key";
        }
    }
    for (int s = 0; s < 2; ++s) {
        for (int band = 0; band < 3; ++band) EXPECT_GT(bands[s][band], 0) << "stage " << s + 1 << " band " << band;
        EXPECT_GT(paths[s], 0) << "stage " << s + 1 << " has a board on a path";
    }
    EXPECT_GE(layout->stream.size(), 2u);
    EXPECT_FALSE(layout->trees.empty());
    EXPECT_FALSE(layout->flowers.empty());
}

TEST(RangeLayoutTest, BadLayoutsAreRefusedWithAMessage) {
    const std::string archers = R"("player": {"position": [0, 1.6, 0]}, "opponent": {"position": [5, 0, 8]})";
    struct Case {
        std::string json;
        const char* message;
    };
    const Case cases[] = {
        {"[]", "not a JSON object"},
        {R"({"opponent": {"position": [5, 0, 8]}})", "\"player\" must be an object with a position"},
        {"{" + archers + R"(, "boards": [{"template": "Target_Cow", "band": "near", "position": [0, 0, 9]}]})",
         "board 1: unknown template \"Target_Cow\""},
        {"{" + archers + R"(, "boards": [{"template": "Target_Fox", "stage": 3, "band": "near", "position": [0, 0, 9]}]})",
         "board 1: stage must be 1 or 2"},
        {"{" + archers + R"(, "boards": [{"template": "Target_Fox", "band": "close", "position": [0, 0, 9]}]})",
         "band must be near, middle or far"},
        {"{" + archers + R"(, "boards": [{"template": "Target_Fox", "band": "near", "path": {"keys": [{"time": 0, "position": [0, 0, 9]}]}}]})",
         "a path needs at least two keys"},
        {"{" + archers + R"(, "boards": [{"template": "Target_Fox", "band": "near", "path": {"keys": [
            {"time": 2, "position": [0, 0, 9]}, {"time": 1, "position": [1, 0, 9]}]}}]})",
         "key times must rise"},
        {"{" + archers + R"(, "boards": [{"template": "Target_Fox", "band": "near", "scale": 0, "position": [0, 0, 9]}]})",
         "board 1: scale must lie between 0.25 and 4"},
        {"{" + archers + R"(, "stream": [[0, 1]]})", "a stream needs at least two points"},
        {"{" + archers + R"(, "flowers": [[0, 1, 2, 100000]]})", "0..2000 flowers"},
        {"{" + archers + R"(, "trees": "many"})", "\"trees\" must be a list"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(ParseRangeLayout(c.json, error).has_value()) << c.json;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.json << "\ngave: " << error;
    }
}

}  // namespace
}  // namespace fw::game
