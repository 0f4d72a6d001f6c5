// The program as a person runs it from a shell: its exit status and what it says.
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>

#include "../TempFolder.h"
#include "core/ConfigurationManager.h"

namespace fw::test {
namespace {

struct ProgramRun {
    int status = -1;
    std::string output;  // stdout and stderr
};

ProgramRun RunProgram(const std::string& args) {
    ProgramRun run;
    FILE* pipe = ::popen((std::string(FW_PROGRAM) + " " + args + " 2>&1").c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer;
    size_t n;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) run.output.append(buffer.data(), n);
    const int raw = ::pclose(pipe);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return run;
}

TEST(ProgramRunTest, AHeadlessRunThatEndsFewerStagesThanAskedSaysSoAndFails) {
    TempFolder folder;
    const ProgramRun run = RunProgram("--headless --frames 30 --quit-after-stages 2 --data-dir " + folder.path().string());
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("fletchwin: only 0 of the 2 stages asked for ended in 30 frames (--frames)"),
              std::string::npos)
        << run.output;
    const ProgramRun help = RunProgram("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.output.find("108000 frames (30 minutes of game time)"), std::string::npos) << help.output;
}

// The stage's end is saved on a worker thread and the program quits in the same frame: the save is
// finished and the program ends cleanly, instead of dying in the crypto library's exit handler.
TEST(ProgramRunTest, AStageThatEndsAsTheProgramQuitsIsSaved) {
    TempFolder folder;
    const ProgramRun run = RunProgram("--headless --autoplay --level Wilbur --stage 1 --quit-after-stages 1 --seed 3 --data-dir " +
                                      folder.path().string());
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("stage Wilbur One"), std::string::npos) << run.output;
    core::ConfigurationManager::Reset(core::ConfigurationManager::Setup{.dataFolder = folder.path()});
    EXPECT_TRUE(core::ConfigurationManager::Instance().GetIsBeaten(core::Level::Wilbur, core::Stage::One));
    EXPECT_GT(core::ConfigurationManager::Instance().GetHighScore(core::Level::Wilbur), 0);
    core::ConfigurationManager::Reset();
}

TEST(ProgramRunTest, AScreenshotThatCannotBeWrittenFailsWithTheReason) {
    TempFolder folder;
    const ProgramRun run = RunProgram("--screenshot /dev/full --range demo --data-dir " + folder.path().string());
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("Screenshot: cannot write \"/dev/full\": No space left on device"), std::string::npos)
        << run.output;
    EXPECT_EQ(run.output.find("wrote"), std::string::npos) << run.output;
}

}  // namespace
}  // namespace fw::test
