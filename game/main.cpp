// Fletchwin: parses the flags and runs the game loop.
#include <cstdio>
#include <string>
#include <vector>

#include "game/CommandLine.h"
#include "game/EngineDemo.h"
#include "platform/Engine.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    auto parsed = fw::game::ParseCommandLine(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "fletchwin: %s\n%s", parsed.error.c_str(), fw::game::UsageText().c_str());
        return 2;
    }
    if (parsed.options.help) {
        std::fputs(fw::game::UsageText().c_str(), stdout);
        return 0;
    }
    fw::Engine engine;
    fw::game::BuildEngineDemo(engine);
    int frames = parsed.options.frames >= 0 ? parsed.options.frames : 180;
    for (int i = 0; i < frames; ++i) engine.Step(1.0f / 60.0f);
    std::printf("%s\n", fw::game::DescribeEngineDemo(engine).c_str());
    return 0;
}
