// Board files: every animal's file reads, and bad files are refused with a message that names the fault.
#include <gtest/gtest.h>

#include "game/BoardShape.h"
#include "game/BoardTemplates.h"
#include "platform/Engine.h"
#include "platform/render/MeshBuilder.h"

namespace fw::game {
namespace {

// Even-odd test: counts the edges crossed by a ray from p towards +x, and an odd count means
// inside. For the unit square and p = (0.5, 0.5), the edges at x = 0 and x = 1 both span p.y, but
// only the one at x = 1 lies to the right, so the count is 1. An empty outline never enters the
// loop and gives false.
bool Inside(const std::vector<Vector2>& poly, Vector2 p) {
    bool in = false;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        // One strict comparison on each end makes the test half-open, so a ray through a corner
        // where the outline carries on upwards counts one crossing, not two. It also skips
        // horizontal edges, which keeps the division below from dividing by zero.
        if ((poly[i].y > p.y) != (poly[j].y > p.y) &&
            p.x < (poly[j].x - poly[i].x) * (p.y - poly[i].y) / (poly[j].y - poly[i].y) + poly[i].x) {
            in = !in;
        }
    }
    return in;
}

// Checks the real data files, so a badly edited board fails here with its name in the trace. A
// file that does not parse ends the whole test at once, because the checks after it need the
// shape; the other faults let the loop go on.
TEST(BoardShapeTest, EveryAnimalFileReadsWithItsFeetOnTheGroundAndItsCentreOnTheBoard) {
    Engine engine;
    for (std::string_view name : kBoardTemplateNames) {
        SCOPED_TRACE(std::string(name));
        std::string error;
        auto shape = ParseBoardShape(engine.resources().LoadText("Boards/" + std::string(name) + ".json"), error);
        ASSERT_TRUE(shape.has_value()) << error;
        EXPECT_EQ(shape->name, name);
        EXPECT_GT(shape->eyeRadius, 0.0f) << "a painted eye";
        Vector2 lo, hi;
        BoardExtent(*shape, lo, hi);
        // Two centimetres of slack allow for feet that are not drawn exactly on the ground line.
        EXPECT_NEAR(lo.y, 0.0f, 0.02f) << "the feet stand at the pivot";
        EXPECT_GT(hi.x - lo.x, 0.3f);
        // The aiming point lies on wood, not in a gap between the legs.
        Vector2 c = BoardCentroid(*shape);
        bool onWood = false;
        // A board is a set of separate outlines, so it is enough for the centre to lie in one of
        // them.
        for (const BoardPiece& p : shape->pieces) onWood = onWood || Inside(p.outline, c);
        EXPECT_TRUE(onWood) << c.x << ", " << c.y;
        // The sign depends on which way round the corners run, so this asks for the same winding
        // in all pieces and refuses an outline without area.
        for (const BoardPiece& p : shape->pieces) EXPECT_GT(MeshBuilder::SignedArea(p.outline), 0.0f);
    }
}

TEST(BoardShapeTest, StrokeOutlineCoversItsLineAndTapers) {
    std::string error;
    // The stroke runs 1 unit along x while its width falls from 0.2 to 0.1, so the half width at x
    // is 0.1 - 0.05x. Square ends ("round": false) keep caps from adding to the area measured
    // below.
    auto shape = ParseBoardShape(R"({"paint": "#C98A4B", "pieces": [
        {"stroke": [[0, 0], [1, 0]], "width": [0.2, 0.1], "round": false}]})", error);
    ASSERT_TRUE(shape.has_value()) << error;
    const auto& outline = shape->pieces[0].outline;
    EXPECT_TRUE(Inside(outline, {0.5f, 0.0f}));
    // At x = 0.05 the half width is 0.0975, so a point 0.09 off the line is just inside.
    EXPECT_TRUE(Inside(outline, {0.05f, 0.09f})) << "wide at the start";
    // At x = 0.95 the half width is 0.0525, so the same 0.09 offset falls outside.
    EXPECT_FALSE(Inside(outline, {0.95f, 0.09f})) << "narrow at the end";
    // A trapezium of length 1 with ends 0.2 and 0.1 has area (0.2 + 0.1) / 2 = 0.15.
    EXPECT_NEAR(MeshBuilder::SignedArea(outline), 0.15f, 0.01f);
}

TEST(BoardShapeTest, BadFilesAreRefusedWithAMessageNamingTheFileAndTheField) {
    struct Case {
        const char* json;
        // A part of the expected error, matched anywhere in it, so a case can leave out the
        // wording around the fault.
        const char* message;
    };
    // Each case has one fault in an otherwise acceptable file, so the message can be tied to it.
    // Pieces and points are counted from 1 in the messages: the second piece's second point is
    // "piece 2 poly point 2".
    const Case cases[] = {
        {"not json", "not a JSON object: parse error at line 1, column 2"},
        {R"({"pieces": [{"ellipse": [0, 0, 1, 1]}]})", "missing \"paint\""},
        {R"({"paint": "orange", "pieces": [{"ellipse": [0, 0, 1, 1]}]})", "the paint colour must be \"#RRGGBB\", not \"orange\""},
        {R"({"paint": 7, "pieces": [{"ellipse": [0, 0, 1, 1]}]})", "the paint colour must be a string, not 7"},
        {R"({"paint": "#C98A4B"})", "missing \"pieces\""},
        {R"({"paint": "#C98A4B", "pieces": []})", "at least one piece"},
        {R"({"paint": "#C98A4B", "pieces": [{"circle": 1}]})", "piece 1 needs an \"ellipse\", a \"poly\" or a \"stroke\""},
        {R"({"paint": "#C98A4B", "pieces": [{"ellipse": [0, 0, -1, 1]}]})", "piece 1 rx must be a number from 0 to 10, not -1"},
        {R"({"paint": "#C98A4B", "pieces": [{"ellipse": [0, 0, 0, 1]}]})", "piece 1 rx must be more than 0, not 0"},
        {R"({"paint": "#C98A4B", "pieces": [{"stroke": [[0, 0], [1, 0]]}]})", "piece 1: a stroke needs a width"},
        {R"({"paint": "#C98A4B", "pieces": [{"stroke": [[0, 0], [1, 0]], "width": 0.1, "round": "yes"}]})",
         "piece 1 round must be true or false, not \"yes\""},
        {R"({"paint": "#C98A4B", "pieces": [{"poly": [[0, 0], [1, 0]]}]})", "piece 1 poly must be a list of 3 to 64 points"},
        {R"({"paint": "#C98A4B", "pieces": [{"poly": [[0, 0], [1, 0], [2, 0]]}]})", "piece 1 has no area"},
        {R"({"paint": "#C98A4B", "stand": "wall", "pieces": [{"ellipse": [0, 0, 1, 1]}]})", "not \"wall\""},
        {R"({"paint": "#C98A4B", "stand": 1, "pieces": [{"ellipse": [0, 0, 1, 1]}]})", "stand must be a string, not 1"},
        {R"({"paint": "#C98A4B", "size": "huge", "pieces": [{"ellipse": [0, 0, 1, 1]}]})", "not \"huge\""},
        {R"({"paint": "#C98A4B", "thickness": 0, "pieces": [{"ellipse": [0, 0, 1, 1]}]})", "thickness must be more than 0"},
        {R"({"paint": "#C98A4B", "bevel": 0.03, "pieces": [{"ellipse": [0, 0, 1, 1]}]})", "bevel must be less than half"},
        {R"({"paint": "#C98A4B", "eye": [1, 2], "pieces": [{"ellipse": [0, 0, 1, 1]}]})", "the eye must be [x, y, radius]"},
        {R"({"paint": "#C98A4B", "pieces": [{"ellipse": [0, "a", 1, 1]}]})", "piece 1 cy must be a number, not \"a\""},
        // Sizes that would overflow the outline's corner count or its arithmetic.
        {R"({"paint": "#C98A4B", "pieces": [{"ellipse": [0, 0, 1e30, 1]}]})", "piece 1 rx must be a number from 0 to 10, not 1e+30"},
        {R"({"paint": "#C98A4B", "pieces": [{"ellipse": [0, 0, 1, 1]}, {"poly": [[0, 0], [1e39, 0], [0, 1]]}]})",
         "piece 2 poly point 2 x must be a number from -10 to 10, not 1e+39"},
        {R"({"paint": "#C98A4B", "pieces": [{"ellipse": [0, 0, 1, 1], "angle": 1e20}]})", "piece 1 angle must be a number from -360 to 360"},
    };
    for (const Case& c : cases) {
        std::string error;
        // The third argument is the name that the parser puts in front of its message. Nothing is
        // read from disk under it; the JSON comes from the case itself.
        EXPECT_FALSE(ParseBoardShape(c.json, error, "Boards/Test.json").has_value()) << c.json;
        // Position 0 means that the message begins with the file name, not merely that it holds it
        // somewhere.
        EXPECT_EQ(error.find("Boards/Test.json: "), 0u) << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.json << " gave: " << error;
    }
}

}  // namespace
}  // namespace fw::game
