// Reading a range file: a fault names the file, the field and what was expected, and leaves out only
// the part it belongs to, so that the rest of the range is still read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/RangeLayout.h"

namespace fw::game {
namespace {

// A small but complete range; each case below breaks one thing in it.
std::string Range(const std::string& boards, const std::string& extra = "") {
    // The boards text lands inside the list, while the extra text lands after its closing bracket
    // but still inside the outer object. Extra therefore has to begin with a comma, as in ,
    // "hills": {...}, and boards must bring commas between its own entries.
    return R"({"player": {"position": [0, 1.6, 0]}, "opponent": {"position": [5, 0, 8], "yaw": -8},
  "ground": {"size": 120, "cells": 40, "waves": [[0.5, 0.1, 0, 0]]},
  "light": {"sun": [0, -1, 1], "sunColour": "#F0E0C0", "ambientSky": [0.5, 0.6, 0.7], "ambientGround": "#606040"},
  "sky": {"horizon": "#DCEBF2", "zenith": "#8EC7E8"},
  "scenery": {"trees": [[-10, 20, 1.2, "pine"], [12, 30]], "rocks": [[3, 9, 0.8, "sand"]]},
  "boards": [)" + boards + "]" + extra + "}";
}
// A sound board with no comma around it. Put first, it takes index 0, so whatever is added after
// it is reported as boards[1].
const std::string kGoat = R"({"template": "Target_Goat", "stage": 1, "band": "near", "position": [2, 0, 15]})";

struct Read {
    RangeLayout layout;
    std::vector<std::string> errors;
};
// Reads straight from memory: the path is passed in for the messages and no such file is needed.
// The layout comes back even when there are errors, so a test can check what survived.
Read ReadText(const std::string& text) {
    Read r;
    r.layout = ReadRangeLayout(text, "Levels/Test.json", r.errors);
    return r;
}

TEST(RangeLayoutTest, AGoodFileReadsWithoutAFault) {
    // The goat gives a position and no path, the deer a path and no position, so both ways of
    // placing a board are covered. The deer's position has to come from its key at time 0, which
    // is (-20, 0, 40).
    const Read r = ReadText(Range(kGoat + R"(, {"template": "Target_Deer_B", "stage": 2, "band": "middle", "onWater": true,
        "path": {"loop": true, "keys": [{"time": 0, "position": [-20, 0, 40]}, {"time": 12, "position": [20, 0, 40]}]}})"));
    // The text after << is evaluated only when the check fails, so front() is never called on an
    // empty list.
    EXPECT_TRUE(r.errors.empty()) << r.errors.front();
    // An ASSERT leaves the test at once, which keeps the index 1 below from reaching past a
    // shorter list.
    ASSERT_EQ(r.layout.boards.size(), 2u);
    const BoardPlacement& deer = r.layout.boards[1];
    EXPECT_EQ(deer.stage, 2);
    EXPECT_TRUE(deer.onWater);
    EXPECT_TRUE(deer.loop);
    EXPECT_EQ(deer.position, deer.path.front().position) << "a board on a path starts at its first key";
    EXPECT_EQ(r.layout.scenery.trees[0].kind, "pine");
    // The second tree is written as [12, 30], with neither scale nor kind, so both come from the
    // defaults.
    EXPECT_EQ(r.layout.scenery.trees[1].kind, "green") << "the default kind";
    EXPECT_FLOAT_EQ(r.layout.scenery.trees[1].scale, 1.0f);
    EXPECT_EQ(r.layout.light.sunColour, Color::Hex(0xF0E0C0));
    // The file's direction [0, -1, 1] has a length of about 1.414, so a length of 1 here shows
    // that it was rescaled and not just copied.
    EXPECT_NEAR(glm::length(r.layout.light.sun), 1.0f, 1e-5f) << "the sun's direction is made a unit vector";
    EXPECT_FALSE(r.layout.light.fog) << "no fog unless the file has one";
    EXPECT_EQ(r.layout.ground.cells, 40);
}

// Runs a table of texts through the reader. For each one the wanted message must be among the
// errors, every error must begin with the file's name, and the counts of boards and trees show how
// much was kept.
TEST(RangeLayoutTest, AFaultNamesTheFileTheFieldAndWhatWasExpectedAndLeavesOutOnlyItsPart) {
    struct Case {
        const char* name;
        std::string text;
        // A piece of the expected error, matched anywhere in it. Most cases leave the file name
        // out, because the loop checks that beginning separately.
        const char* message;
        size_t boardsLeft;   // of the boards in the text, those still read
        // Range() always writes two trees, so 2 means that a fault elsewhere left the scenery
        // alone. The cases with another number bring their own whole text.
        size_t treesLeft;
    };
    // A good board placed after a faulty one, to show that reading goes on past the fault.
    const std::string deer = R"({"template": "Target_Deer_A", "stage": 1, "band": "far", "position": [0, 0, 70]})";
    // Some values are picked to look valid after a careless conversion. 4294967297 is 2^32 + 1 and
    // would wrap to stage 1 in 32 bits, and 1.9 would be cut to 1, so the number must be checked
    // before it is narrowed. In "one bad tree" the first tree has a wrong kind and the third a
    // scale of 1e9, so just [3, 4] remains. Indexes in the messages count entries as written in
    // the file, not those kept.
    const Case cases[] = {
        {"unknown template", Range(kGoat + R"(, {"template": "Target_Cow", "stage": 1, "band": "near", "position": [0, 0, 9]})"),
         "Levels/Test.json: boards[1].template must name a board (\"Target_Boar\", ...), not \"Target_Cow\"", 1, 2},
        {"missing field", Range(R"({"template": "Target_Fox", "band": "near", "position": [0, 0, 9]}, )" + deer),
         "Levels/Test.json: boards[0] needs \"stage\"", 1, 2},
        {"stage not whole", Range(R"({"template": "Target_Fox", "stage": 1.9, "band": "near", "position": [0, 0, 9]}, )" + deer),
         "boards[0].stage must be a whole number from 1 to 2, not 1.9", 1, 2},
        {"stage past 32 bits", Range(R"({"template": "Target_Fox", "stage": 4294967297, "band": "near", "position": [0, 0, 9]})"),
         "boards[0].stage must be a whole number from 1 to 2, not 4294967297", 0, 2},
        {"huge count", Range(kGoat, R"(, "hills": {"count": 1e30})"), "hills.count must be a whole number from 0 to 64, not 1e+30", 1, 2},
        {"negative count", Range(kGoat, R"(, "water": {"mist": -3})"), "water.mist must be a whole number from 0 to 64, not -3", 1, 2},
        {"wrong type", Range(R"({"template": "Target_Fox", "stage": 1, "band": "near", "position": "here"})"),
         "boards[0].position must be [x, height, z]", 0, 2},
        {"band", Range(R"({"template": "Target_Fox", "stage": 2, "band": "close", "position": [0, 0, 9]})"),
         "boards[0].band must be one of \"near\", \"middle\", \"far\", not \"close\"", 0, 2},
        {"keys out of order", Range(R"({"template": "Target_Fox", "stage": 1, "band": "near", "path": {"keys": [
            {"time": 2, "position": [0, 0, 9]}, {"time": 1, "position": [1, 0, 9]}]}})"),
         "boards[0].path.keys[1].time must be later than the key before it", 0, 2},
        {"one key", Range(R"({"template": "Target_Fox", "stage": 1, "band": "near", "path": {"keys": [{"time": 0, "position": [0, 0, 9]}]}})"),
         "boards[0].path.keys must have 2 to 256 entries, not 1", 0, 2},
        {"scale", Range(R"({"template": "Target_Fox", "stage": 1, "band": "near", "scale": 0, "position": [0, 0, 9]})"),
         "boards[0].scale must be a number from 0.25 to 4, not 0", 0, 2},
        {"position beside a path", Range(R"({"template": "Target_Fox", "stage": 1, "band": "near", "position": [0, 0, 9], "path": {"keys": [
            {"time": 0, "position": [0, 0, 9]}, {"time": 1, "position": [1, 0, 9]}]}})"),
         "boards[0] has both a position and a path", 0, 2},
        {"one bad tree", R"({"player": {"position": [0, 1.6, 0]}, "opponent": {"position": [5, 0, 8]}, "boards": [],
            "ground": {}, "light": {"sun": [0, -1, 1], "sunColour": "#F0E0C0", "ambientSky": "#808080", "ambientGround": "#606040"},
            "sky": {"horizon": "#DCEBF2", "zenith": "#8EC7E8"}, "scenery": {"trees": [[1, 2, 1, "palm"], [3, 4], [5, 6, 1e9]]}})",
         "scenery.trees[0][3] must be one of \"green\", ", 0, 1},
        {"bad colour", Range(kGoat, R"(, "water": {"colour": "blue"})"), "water.colour must be a colour \"#RRGGBB\"", 1, 2},
        {"vane short of a number", Range(kGoat, R"(, "weatherVane": [1, 2])"), "weatherVane must be [x, height, z]", 1, 2},
        {"lost player", R"({"opponent": {"position": [5, 0, 8]}, "boards": []})", "Levels/Test.json: the range needs \"player\"", 0, 0},
        {"not an object", "[1, 2, 3]", "Levels/Test.json: not a JSON object", 0, 0},
        {"empty", "", "Levels/Test.json: missing or empty", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Read r = ReadText(c.text);
        // This has to stop the test on an empty list, since the failure text further down calls
        // front().
        ASSERT_FALSE(r.errors.empty());
        bool found = false;
        // Looks through the whole list, because one text can hold several faults and the wanted
        // message need not come first.
        for (const std::string& e : r.errors) found = found || e.find(c.message) != std::string::npos;
        EXPECT_TRUE(found) << "wanted: " << c.message << "\ngot: " << r.errors.front();
        // Searching backwards from position 0 can match only at the very start, so a result of 0
        // means that the error begins with the file name.
        for (const std::string& e : r.errors) EXPECT_EQ(e.rfind("Levels/Test.json: ", 0), 0u) << e;
        EXPECT_EQ(r.layout.boards.size(), c.boardsLeft);
        EXPECT_EQ(r.layout.scenery.trees.size(), c.treesLeft);
    }
}

// Catapults and what moves in the scenery: a good catapult keeps its stage, place, yaw and ducks; a bad
// one is left out and the others stay; a bad rate of the motion leaves the motion at its defaults.
TEST(RangeLayoutTest, CatapultsAndTheMotionReadEachFaultLeavingOutOnlyItsPart) {
    // Three ducks differ from the default of five, so the later check on ammo can tell a value
    // that was read from one that was filled in.
    const std::string good = R"({"stage": 2, "position": [22, 0, 24], "yaw": -80, "ammo": 3})";
    struct Case {
        const char* name;
        std::string extra;
        const char* message;  // null: none
        size_t catapults;
        // Whether the water flow and the veil cover should both still equal those of a fresh
        // RangeMotion.
        bool defaultMotion;
    };
    // The good case must stay first, as it is read again by index after the loop. Its second
    // catapult leaves out yaw and ammo to bring in the defaults. Bad catapults stand before the
    // good one in some cases and after it in another, so a fault may not end the list early or
    // spoil what was already read.
    const Case cases[] = {
        {"good", R"(, "catapults": [)" + good + R"(, {"stage": 1, "position": [-20, 0, 50]}],
            "motion": {"waterFlow": [0.05, -0.01], "veilCover": 0})", nullptr, 2, false},
        {"no ducks", R"(, "catapults": [{"stage": 2, "position": [0, 0, 30], "ammo": 0}, )" + good + "]",
         "catapults[0].ammo must be a whole number from 1 to 30, not 0", 1, true},
        {"third stage", R"(, "catapults": [)" + good + R"(, {"stage": 3, "position": [0, 0, 30]}])",
         "catapults[1].stage must be a whole number from 1 to 2, not 3", 1, true},
        {"nowhere", R"(, "catapults": [{"stage": 2, "yaw": 90}, )" + good + "]", "catapults[0] needs \"position\"", 1, true},
        {"not a list", R"(, "catapults": {"stage": 2})", "catapults must be a list", 0, true},
        {"runaway water", R"(, "motion": {"waterFlow": [40, 0]})", "motion.waterFlow must be within 10 each way", 0, true},
        {"veil beyond the sky", R"(, "motion": {"veilHeight": 400})", "motion.veilHeight must be a number from 30 to 290", 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Read r = ReadText(Range(kGoat, c.extra));
        if (c.message) {
            // Exactly one error is wanted: a fault in one part must not set off further complaints
            // about the rest.
            ASSERT_EQ(r.errors.size(), 1u);
            EXPECT_NE(r.errors[0].find(c.message), std::string::npos) << r.errors[0];
        } else {
            EXPECT_TRUE(r.errors.empty()) << r.errors.front();
        }
        ASSERT_EQ(r.layout.catapults.size(), c.catapults);
        EXPECT_EQ(r.layout.boards.size(), 1u) << "the boards are read whatever the catapults say";
        const RangeMotion defaults;
        // Compares two truth values, so it fails both when a bad motion changes either field and
        // when a good motion leaves both at their defaults.
        EXPECT_EQ(r.layout.motion.waterFlow == defaults.waterFlow && r.layout.motion.veilCover == defaults.veilCover, c.defaultMotion);
    }
    // The loop keeps no results, so the good case is read once more for its values. The loop has
    // already asserted that it yields two catapults, which makes the indexes 0 and 1 valid.
    const Read r = ReadText(Range(kGoat, cases[0].extra));
    const CatapultPlacement& first = r.layout.catapults[0];
    EXPECT_EQ(first.stage, 2);
    EXPECT_EQ(first.position, Vector3(22, 0, 24));
    EXPECT_FLOAT_EQ(first.yaw, -80.0f);
    EXPECT_EQ(first.ammo, 3);
    EXPECT_EQ(r.layout.catapults[1].ammo, 5) << "five ducks unless the file says";
    EXPECT_EQ(r.layout.motion.waterFlow, Vector2(0.05f, -0.01f));
    EXPECT_EQ(r.layout.motion.veilCover, 0.0f);
}

TEST(RangeLayoutTest, AnUnknownFieldIsReportedButCostsNothing) {
    const Read r = ReadText(Range(R"({"template": "Target_Goat", "stage": 1, "band": "near", "position": [2, 0, 15], "yaww": 4})"));
    // The misspelt "yaww" gives one error, yet the board stays: an unknown field is dropped by
    // itself, unlike a bad value in a known one, which costs the whole board.
    ASSERT_EQ(r.errors.size(), 1u);
    EXPECT_EQ(r.errors[0], "Levels/Test.json: boards[0] has an unknown field \"yaww\" (left out)");
    EXPECT_EQ(r.layout.boards.size(), 1u);
}

}  // namespace
}  // namespace fw::game
