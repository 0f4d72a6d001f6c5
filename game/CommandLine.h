#pragma once
// The program's flags. An unknown flag or a bad value is an error with the usage text.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace fw::game {

struct Options {
    bool headless = false;
    int frames = -1;           // frames to run, -1 until the window closes
    std::string screenshot;    // PNG to write after the last frame; empty for none
    int width = 960;           // window or headless screen size, pixels
    int height = 540;
    std::string dataDir;       // where saves live; empty for the platform's per-app folder
    std::string language;      // text language name ("German") or code ("de"); empty for the system's
    std::string controls = "auto";  // auto, mouse or touch
    std::optional<uint64_t> seed;   // the random stream's seed; a fresh one when absent
    std::string range = "demo";     // what to play: demo or shooting (the bow at a small range)
    bool help = false;
};

struct ParseResult {
    Options options;
    std::string error;  // empty when the flags were good
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
std::string UsageText();

}  // namespace fw::game
