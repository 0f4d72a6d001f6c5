// Test entry: quiet logs (tests attach sinks to read them) and headless drivers for every backend.
#include <cstdlib>

#include <gtest/gtest.h>

#include "platform/Log.h"

#ifdef FW_LSAN_SUPPRESSIONS
// Leaks inside the libraries we call, listed (with how each was shown) in tests/lsan.supp. Read by
// LeakSanitizer at start-up, however the test program is run; LSAN_OPTIONS still adds to it. Weak, so
// that a program with options of its own (test_render leaves leak checks to the others) keeps them.
extern "C" __attribute__((weak)) const char* __lsan_default_options() {
    return "print_suppressions=0:suppressions=" FW_LSAN_SUPPRESSIONS;
}
#endif

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
    fw::Log::SetStderrLevel(fw::LogLevel::Error);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
