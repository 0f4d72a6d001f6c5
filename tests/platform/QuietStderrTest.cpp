// Quieting standard error around a library's device probing: its lines go nowhere, and what is
// written before and after still arrives.
#include "platform/QuietStderr.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "../TempFolder.h"

namespace fw {
namespace {

// Standard error sent to a file for the life of the object.
class StderrToFile {
public:
    explicit StderrToFile(const std::filesystem::path& file) : file_(file) {
        std::fflush(stderr);
        saved_ = dup(STDERR_FILENO);
        const int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(fd, STDERR_FILENO);
        close(fd);
    }
    ~StderrToFile() { Restore(); }
    std::string Restore() {
        if (saved_ >= 0) {
            std::fflush(stderr);
            dup2(saved_, STDERR_FILENO);
            close(saved_);
            saved_ = -1;
        }
        std::ifstream in(file_);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }

private:
    std::filesystem::path file_;
    int saved_ = -1;
};

TEST(QuietStderr, WhatIsWrittenWhileQuietGoesNowhereAndTheRestArrives) {
    test::TempFolder folder;
    StderrToFile capture(folder.path() / "stderr.txt");
    std::fputs("before\n", stderr);
    {
        QuietStderr quiet;
        std::fputs("ALSA lib pcm.c: Unknown PCM default\n", stderr);  // buffered by stdio
        const char raw[] = "error: XDG_RUNTIME_DIR is invalid\n";         // straight to the descriptor
        ASSERT_EQ(write(STDERR_FILENO, raw, sizeof raw - 1), ssize_t(sizeof raw - 1));
    }
    std::fputs("after\n", stderr);
    EXPECT_EQ(capture.Restore(), "before\nafter\n");
}

}  // namespace
}  // namespace fw
