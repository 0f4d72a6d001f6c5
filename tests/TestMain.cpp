// Test entry: quiet logs (tests attach sinks to read them) and headless drivers for every backend.
#include <cstdlib>

#include <gtest/gtest.h>

#include "platform/Log.h"

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
    fw::Log::SetStderrLevel(fw::LogLevel::Error);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
