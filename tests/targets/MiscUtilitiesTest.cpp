/*
 * Checks the helper functions one group at a time: random distortion of values, angles and
 * vectors, searches through an object tree, and splitting text into lines. The random tests seed
 * the shared generator first, so their draws repeat from run to run. The scene tests build small
 * trees in a fresh engine and compare the pointers that come back. The text test writes a real
 * file to a temporary folder and reads it through the engine's resources, so line splitting is
 * also checked from end to end.
 */
#include "targets/MiscUtilities.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "platform/Log.h"
#include "platform/Random.h"

namespace fw::targets {
namespace {

// Exact equality is meant: with a range of zero not even a rounding error may creep in, for single
// values and vectors alike.
TEST(MiscUtilities, DistortWithoutRangeKeepsTheValue) {
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(MiscUtilities::Distort(3.25f, 0.0f), 3.25f);
        EXPECT_EQ(MiscUtilities::Distort(Vector3(1, -2, 3), 0.0f), Vector3(1, -2, 3));
    }
}

// The tolerances follow from the number of draws. With 20000 draws of deviation 2 the mean itself
// strays by about 2 / sqrt(20000) = 0.014, so 0.05 leaves more than three times that.
TEST(MiscUtilities, DistortIsNormalAroundTheValueWithTheRangeAsDeviation) {
    Random::Seed(7);
    constexpr int kDraws = 20000;
    double sum = 0, sumSq = 0;
    int withinOne = 0;
    for (int i = 0; i < kDraws; ++i) {
        const double d = MiscUtilities::Distort(10.0f, 2.0f);
        // A single infinite or undefined draw would spoil both sums, so the test stops at once.
        ASSERT_TRUE(std::isfinite(d));
        sum += d;
        sumSq += d * d;
        withinOne += std::fabs(d - 10.0) <= 2.0;
    }
    const double mean = sum / kDraws;
    // The variance is the mean of the squares less the square of the mean. For the expected values
    // that is 104 - 100 = 4, whose root is 2.
    const double deviation = std::sqrt(sumSq / kDraws - mean * mean);
    EXPECT_NEAR(mean, 10.0, 0.05);
    EXPECT_NEAR(deviation, 2.0, 0.05);
    EXPECT_NEAR(double(withinOne) / kDraws, 0.6827, 0.015);  // one deviation either side
}

TEST(MiscUtilities, DistortOfAVectorDrawsEachAxisOnItsOwn) {
    Random::Seed(11);
    double sumXY = 0;
    for (int i = 0; i < 5000; ++i) {
        const Vector3 d = MiscUtilities::Distort(Vector3(0, 0, 0), 1.0f);
        sumXY += double(d.x) * double(d.y);
    }
    // Independent axes have a mean product near 0. If x and y shared one draw, the mean would be
    // near 1, the variance.
    EXPECT_NEAR(sumXY / 5000, 0.0, 0.05);
    // x, y, z in that order: the same draws as three single distortions.
    Random::Seed(3);
    const Vector3 v = MiscUtilities::Distort(Vector3(1, 2, 3), 0.5f);
    // Seeding again with 3 replays the same sequence, so the three single calls must use up the
    // draws in the order the vector did.
    Random::Seed(3);
    const float x = MiscUtilities::Distort(1.0f, 0.5f);
    const float y = MiscUtilities::Distort(2.0f, 0.5f);
    const float z = MiscUtilities::Distort(3.0f, 0.5f);
    EXPECT_EQ(v, Vector3(x, y, z));
}

TEST(MiscUtilities, HorizontalComponentDropsTheHeight) {
    EXPECT_EQ(MiscUtilities::GetHorizontalComponent({1.5f, -7, 2}), Vector3(1.5f, 0, 2));
}

// Whole turns are taken off until the angle lies from -180 to 180. Both ends are allowed and keep
// the sign of the input: 540 gives 180 and -540 gives -180. The case -1000 becomes -280 after two
// turns and 80 after a third.
TEST(MiscUtilities, NormalizeDegAngleFoldsIntoAHalfTurnEitherWay) {
    const std::pair<float, float> cases[] = {
        {190, -170}, {-190, 170}, {540, 180}, {-540, -180}, {180, 180}, {-180, -180}, {360, 0},
        {0, 0},      {45, 45},    {-45, -45}, {725.5f, 5.5f}, {-1000, -280 + 360},
    };
    for (auto [in, out] : cases) {
        SCOPED_TRACE(in);
        EXPECT_FLOAT_EQ(MiscUtilities::NormalizeDegAngle(in), out);
    }
    // At this size a float can't show a change of 360, so taking off one turn at a time would
    // never finish. Only the range of the answer is checked, as its exact value means nothing.
    const float huge = MiscUtilities::NormalizeDegAngle(1e30f);
    EXPECT_GE(huge, -180.0f);
    EXPECT_LE(huge, 180.0f);
}

class SceneUtilitiesTest : public ::testing::Test {
protected:
    GameObject* Make(const std::string& name, GameObject* parent = nullptr) {
        return engine.CreateGameObject(name, parent ? &parent->transform() : nullptr);
    }
    Engine engine;
};

// The search starts with the object itself and follows each child to the bottom before the next
// one. The deeper Head under Body is therefore found before the one directly under the root.
TEST_F(SceneUtilitiesTest, FindInChildrenSearchesDepthFirstIncludingInactive) {
    GameObject* root = Make("Fox");
    GameObject* body = Make("Body", root);
    GameObject* deep = Make("Head", body);
    GameObject* shallow = Make("Head", root);  // later in child order than Body's subtree
    GameObject* hidden = Make("Tail", body);
    hidden->SetActive(false);
    EXPECT_EQ(MiscUtilities::FindInChildren(root, "Head"), deep);
    EXPECT_EQ(MiscUtilities::FindInChildren(root, "Tail"), hidden);
    EXPECT_EQ(MiscUtilities::FindInChildren(root, "head"), nullptr);  // exact case
    EXPECT_EQ(MiscUtilities::FindInChildren(root, "Ear"), nullptr);
    EXPECT_EQ(MiscUtilities::FindInChildren(nullptr, "Head"), nullptr);
    EXPECT_EQ(MiscUtilities::FindInChildren(shallow, "Head"), shallow);
    // The object's own name wins over a descendant of the same name.
    Make("Fox", body);
    EXPECT_EQ(MiscUtilities::FindInChildren(root, "Fox"), root);
}

TEST_F(SceneUtilitiesTest, SetLayerRecursivelyReachesEveryDescendant) {
    GameObject* bow = Make("Bow");
    GameObject* grip = Make("Grip", bow);
    GameObject* string = Make("String", grip);
    string->SetActive(false);
    GameObject* other = Make("Other");
    MiscUtilities::SetLayerRecursively(bow, 8);
    for (GameObject* g : {bow, grip, string}) EXPECT_EQ(g->layer(), 8);
    EXPECT_EQ(other->layer(), 0);
    // A null object is accepted, and getting past this call is the whole check.
    MiscUtilities::SetLayerRecursively(nullptr, 8);
}

struct Marker : Component {};

// The component can be asked for by object name with an engine, or by a path without one. A
// missing component, an unknown name and a switched-off object all give null, and none of them
// writes to the log.
TEST_F(SceneUtilitiesTest, GetComponentSafelyAnswersNoneQuietly) {
    LogCapture log;
    GameObject* managers = Make("ManagerObjects");
    GameObject* levels = Make("LevelsManager", managers);
    levels->AddComponent<Marker>();
    GameObject* plain = Make("Plain");
    GameObject* asleep = Make("Asleep");
    asleep->AddComponent<Marker>();
    asleep->SetActive(false);
    (void)plain;
    EXPECT_EQ(MiscUtilities::GetComponentSafely<Marker>(engine, "LevelsManager"), levels->GetComponent<Marker>());
    EXPECT_EQ(MiscUtilities::GetComponentSafely<Marker>("ManagerObjects/LevelsManager"),
              levels->GetComponent<Marker>());
    EXPECT_EQ(MiscUtilities::GetComponentSafely<Marker>(engine, "Plain"), nullptr);
    EXPECT_EQ(MiscUtilities::GetComponentSafely<Marker>(engine, "Nowhere"), nullptr);
    EXPECT_EQ(MiscUtilities::GetComponentSafely<Marker>(engine, "Asleep"), nullptr);
    EXPECT_TRUE(log.lines().empty());
}

TEST(MiscUtilities, SplitLinesBreaksAtEveryKindOfLineEnd) {
    using Lines = std::vector<std::string>;
    // A line end always opens another line, so text that closes with one yields an empty last
    // entry. The pair "\r\n" counts as a single break.
    EXPECT_EQ(MiscUtilities::SplitLines("one\r\ntwo\rthree\n"), (Lines{"one", "two", "three", ""}));
    EXPECT_EQ(MiscUtilities::SplitLines(""), (Lines{""}));
    EXPECT_EQ(MiscUtilities::SplitLines("a"), (Lines{"a"}));
    EXPECT_EQ(MiscUtilities::SplitLines("\n\r\n"), (Lines{"", "", ""}));
    EXPECT_EQ(MiscUtilities::SplitLines("\n\r"), (Lines{"", "", ""}));  // "\n\r" is two breaks
    EXPECT_EQ(MiscUtilities::SplitLines("a\tb\r\n\r\nc"), (Lines{"a\tb", "", "c"}));
}

TEST(MiscUtilities, TextResourcesComeBackAsLines) {
    // The process id in the folder name keeps test runs at the same time from sharing or deleting
    // each other's files.
    const auto dir = std::filesystem::temp_directory_path() / ("fw-lines-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // Binary mode writes the mixed line ends byte for byte. Text mode could translate them on some
    // platforms.
    std::ofstream(dir / "Credits.txt", std::ios::binary) << "Code\r\nArt\rSound\n";
    Engine engine;
    engine.resources().SetRoot(dir);
    LogCapture log;
    using Lines = std::vector<std::string>;
    EXPECT_EQ(MiscUtilities::GetLinesFromTextResource("Credits"), (Lines{"Code", "Art", "Sound", ""}));
    EXPECT_EQ(MiscUtilities::GetLinesFromTextResource(engine.resources(), "Missing"), Lines{});
    EXPECT_EQ(MiscUtilities::GetLinesFromTextResource("Missing"), Lines{});
    // Both calls above asked for the same missing path, yet only the first one is logged.
    EXPECT_EQ(log.Count(LogLevel::Error, "Resource not found: \"Missing\""), 1);  // once per path
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace fw::targets
