/*
 * Feeds argument lists to the command line parser and checks what comes back: either an error text
 * or a filled set of options. Bad input runs through one parameterised test, which matches part of
 * the message, so the wording around it can change. Good input is checked in groups of related
 * flags, along with the defaults and the values that one flag implies for another. The usage text
 * is checked last, against a list of flags kept by hand.
 */
#include "game/CommandLine.h"

#include <gtest/gtest.h>

namespace fw::game {
namespace {

struct FlagCase {
    // The arguments as the parser takes them, without the program's name in front.
    std::vector<std::string> args;
    std::string errorPart;  // empty: accepted
};

class CommandLineErrorTest : public ::testing::TestWithParam<FlagCase> {};

TEST_P(CommandLineErrorTest, BadFlagsAreRefusedWithAReason) {
    const FlagCase& c = GetParam();
    ParseResult r = ParseCommandLine(c.args);
    EXPECT_NE(r.error.find(c.errorPart), std::string::npos) << "got \"" << r.error << "\"";
}

// The cases cover a missing value, text after a number ("12x", "0.75x"), values out of range and
// flags that clash. 3000x100 has a ratio of 30:1 and 100x400 one of 1:4, so both break the shape
// limits although they are well-formed. "nan" is worth its own case because it compares false with
// any limit, so a plain test for too small or too large would let it pass.
INSTANTIATE_TEST_SUITE_P(
    Flags, CommandLineErrorTest,
    ::testing::Values(FlagCase{{"--fly"}, "unknown flag \"--fly\""}, FlagCase{{"--frames"}, "--frames needs a value"},
                      FlagCase{{"--frames", "-3"}, "whole number"}, FlagCase{{"--frames", "12x"}, "whole number"},
                      FlagCase{{"--size", "800"}, "WIDTHxHEIGHT"}, FlagCase{{"--size", "0x600"}, "WIDTHxHEIGHT"},
                      FlagCase{{"--size", "800x"}, "WIDTHxHEIGHT"}, FlagCase{{"--size", "99999x10"}, "WIDTHxHEIGHT"},
                      FlagCase{{"--size", "3000x100"}, "from 3:1 (wide) to 1:3 (tall)"},
                      FlagCase{{"--size", "100x400"}, "not \"100x400\""},
                      FlagCase{{"--screenshot"}, "needs a value"},
                      FlagCase{{"--headless", "--screenshot", "a.png"}, "cannot be combined"},
                      FlagCase{{"--screenshot", "a.png", "--frames", "0"}, "at least one frame"},
                      FlagCase{{"--data-dir", ""}, "needs a folder"}, FlagCase{{"--lang"}, "needs a value"},
                      FlagCase{{"--controls", "joystick"}, "auto, mouse or touch"},
                      FlagCase{{"--seed", "-1"}, "whole number"}, FlagCase{{"--seed", "7a"}, "whole number"},
                      FlagCase{{"--level", "Gandalf"}, "Wilbur, Bjorn"}, FlagCase{{"--level", "Tutorial"}, "Wilbur, Bjorn"},
                      FlagCase{{"--level"}, "needs a value"}, FlagCase{{"--stage", "3"}, "1 or 2"},
                      FlagCase{{"--stage", "One"}, "1 or 2"}, FlagCase{{"--quit-after-stages", "0"}, "from 1"},
                      FlagCase{{"--quit-after-stages", "two"}, "from 1"}, FlagCase{{"--range", "moon"}, "duel, demo"},
                      FlagCase{{"--render-scale", "0.4"}, "0.5 to 1"}, FlagCase{{"--render-scale", "1.5"}, "0.5 to 1"},
                      FlagCase{{"--render-scale", "nan"}, "0.5 to 1"}, FlagCase{{"--render-scale", "0.75x"}, "0.5 to 1"},
                      FlagCase{{"--render-scale"}, "needs a value"}, FlagCase{{"--fps", "45"}, "30 or 60"},
                      FlagCase{{"--fps", "30.0"}, "30 or 60"}));

TEST(CommandLineTest, GoodFlagsFillTheOptions) {
    ParseResult r = ParseCommandLine({"--screenshot", "out.png", "--frames", "30", "--size", "640x360"});
    ASSERT_TRUE(r.error.empty()) << r.error;
    EXPECT_EQ(r.options.screenshot, "out.png");
    EXPECT_EQ(r.options.frames, 30);
    EXPECT_EQ(r.options.width, 640);
    EXPECT_EQ(r.options.height, 360);
    // Checks that asking for a screenshot does not switch to headless, which is refused together
    // with it.
    EXPECT_FALSE(r.options.headless);
}

TEST(CommandLineTest, SetupFlagsFillTheOptions) {
    // The values are passed on as given: the folder does not have to exist for the parser to
    // accept it.
    ParseResult r = ParseCommandLine({"--data-dir", "/tmp/saves", "--lang", "German", "--controls", "mouse", "--seed", "42"});
    ASSERT_TRUE(r.error.empty()) << r.error;
    EXPECT_EQ(r.options.dataDir, "/tmp/saves");
    EXPECT_EQ(r.options.language, "German");
    EXPECT_EQ(r.options.controls, "mouse");
    // The seed is optional, so that leaving it out differs from any number given. It must be
    // tested before it is read on the next line.
    ASSERT_TRUE(r.options.seed.has_value());
    EXPECT_EQ(*r.options.seed, 42u);
}

TEST(CommandLineTest, DuelFlagsFillTheOptions) {
    ParseResult r = ParseCommandLine({"--level", "Bjorn", "--stage", "2", "--autoplay", "--quit-after-stages", "3", "--dev-aids"});
    ASSERT_TRUE(r.error.empty()) << r.error;
    // No range was asked for, so this is the default, and naming a level leaves it as it is.
    EXPECT_EQ(r.options.range, "duel");
    EXPECT_EQ(r.options.level, "Bjorn");
    EXPECT_EQ(r.options.stage, 2);
    EXPECT_TRUE(r.options.autoplay);
    EXPECT_EQ(r.options.quitAfterStages, 3);
    EXPECT_TRUE(r.options.devAids);
    // A shorthand: --demo sets the same option as --range does, here to "demo".
    EXPECT_EQ(ParseCommandLine({"--demo"}).options.range, "demo");
}

TEST(CommandLineTest, FrameFlagsFillTheOptions) {
    ParseResult r = ParseCommandLine({"--render-scale", "0.75", "--fps", "30"});
    ASSERT_TRUE(r.error.empty()) << r.error;
    EXPECT_FLOAT_EQ(r.options.renderScale, 0.75f);
    EXPECT_EQ(r.options.fps, 30);
    // Both ends of the range are allowed, whereas 0.4 and 1.5 are refused in the cases above.
    for (const char* edge : {"0.5", "1"}) EXPECT_TRUE(ParseCommandLine({"--render-scale", edge}).error.empty()) << edge;
    EXPECT_FLOAT_EQ(ParseCommandLine({}).options.renderScale, 1.0f);
    EXPECT_EQ(ParseCommandLine({}).options.fps, 0) << "no flag: the kept battery setting decides";
}

TEST(CommandLineTest, DefaultsAreTheGameFromItsFirstScreenInAWindowAt960x540UntilClosed) {
    EXPECT_EQ(ParseCommandLine({}).options.range, "duel");
    EXPECT_EQ(ParseCommandLine({}).options.level, "") << "no duel to jump into";
    // Stage 0 stands for no stage given, as the flag itself takes only 1 or 2.
    EXPECT_EQ(ParseCommandLine({}).options.stage, 0);
    EXPECT_EQ(ParseCommandLine({"--stage", "2"}).options.level, "Wilbur") << "a stage alone is Wilbur's";
    EXPECT_FALSE(ParseCommandLine({}).options.quitAfterCredits);
    EXPECT_TRUE(ParseCommandLine({"--quit-after-credits"}).options.quitAfterCredits);
    EXPECT_FALSE(ParseCommandLine({}).options.autoplay);
    ParseResult r = ParseCommandLine({});
    EXPECT_TRUE(r.error.empty());
    // With -1 there is no limit on frames. It cannot come from the command line, where a negative
    // count is refused.
    EXPECT_EQ(r.options.frames, -1);
    EXPECT_EQ(r.options.width, 960);
    EXPECT_EQ(r.options.height, 540);
    // The default depends on another flag: without --frames, a screenshot turns -1 into 1. Giving
    // --frames 0 along with it is an error.
    EXPECT_EQ(ParseCommandLine({"--screenshot", "x.png"}).options.frames, 1) << "a screenshot draws one frame";
    EXPECT_TRUE(ParseCommandLine({"--headless", "--frames", "5"}).error.empty());
    // The limits themselves are allowed: 120x360 is exactly 1:3 and 960x320 exactly 3:1. A size of
    // 1x1 shows that small windows are not refused either.
    for (const char* size : {"1x1", "320x180", "120x360", "960x320"}) {
        EXPECT_TRUE(ParseCommandLine({"--size", size}).error.empty()) << size;
    }
}

TEST(CommandLineTest, UsageListsEveryFlag) {
    std::string usage = UsageText();
    // A flag is checked only if it stands in this list, so add new ones here by hand.
    for (const char* flag : {"--headless", "--frames", "--screenshot", "--size", "--data-dir", "--lang", "--controls",
                             "--seed", "--help", "--level", "--stage", "--autoplay", "--quit-after-stages",
                             "--quit-after-credits", "--dev-aids", "--demo", "--range"}) {
        EXPECT_NE(usage.find(flag), std::string::npos) << flag;
    }
}

}  // namespace
}  // namespace fw::game
