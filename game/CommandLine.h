#pragma once
// The program's flags. An unknown flag or a bad value is an error with the usage text.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace fw::game {

// A headless run that waits for --quit-after-stages without --frames stops here at the latest: half an
// hour of game time at 60 frames a second.
inline constexpr int kHeadlessFrameCap = 60 * 60 * 30;
// The narrowest and the widest screens the game lays out for (width to height, either way round).
inline constexpr int kMaxAspect = 3;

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
    std::string range = "duel";     // what to play: duel, demo or shooting (the bow at a small range)
    std::string level;              // straight into this opponent's duel, by name; empty: the first screen
    int stage = 0;                  // 1 or 2; 0 for the furthest stage of the level unlocked
    bool autoplay = false;          // a bot plays the player's bow
    int quitAfterStages = 0;        // end the program after this many ended stages; 0 never
    bool quitAfterCredits = false;  // end the program once the credits have run
    float renderScale = 1.0f;       // share of the screen's resolution the 3D view is drawn at, 0.5 to 1
    int fps = 0;                    // 30 or 60 frames per second for this run; 0: the kept battery setting decides
    bool devAids = false;           // the frame rate and the panel of the range's parts
    bool help = false;
};

struct ParseResult {
    Options options;
    std::string error;  // empty when the flags were good
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
std::string UsageText();

}  // namespace fw::game
