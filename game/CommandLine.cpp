/*
 * Turns the program's arguments into a ParseResult. One pass reads the flags from left to right
 * into Options and returns at the first bad one with a message in error; a flag given twice keeps
 * its later value. Number texts go through ParseInt or ParseNumber, which take the whole text or
 * nothing. Rules that join several flags are checked after the loop, so they hold in whatever
 * order the flags came. Nothing is printed and the program is not ended here: that is left to the
 * caller, who also gets the help text from UsageText.
 */
#include "game/CommandLine.h"

#include <charconv>
#include <cctype>
#include <cmath>
#include <cstdlib>

#include "core/Level.h"

namespace fw::game {
namespace {

// The whole text as an int. from_chars skips no spaces and takes no plus sign, so " 5" and "+5"
// fail while "-5" passes. For "12x" it stops at the x, and the check against the end turns that
// down; an empty text or a number too big for int comes back as an error code.
std::optional<int> ParseInt(const std::string& s) {
    int v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
    return v;
}

// The whole text as a finite number. strtod, not from_chars: the web's C++ library has no from_chars
// for floating point.
std::optional<double> ParseNumber(const std::string& s) {
    // strtod skips leading spaces by itself, so they are refused here. An empty text must be
    // caught too: strtod would leave end at the start, which is also the end, and the result would
    // pass as 0.
    if (s.empty() || std::isspace(static_cast<unsigned char>(s[0]))) return std::nullopt;
    char* end = nullptr;
    const double v = std::strtod(s.c_str(), &end);
    // Stopping short of the end means trailing text, as in "0.5x". strtod also reads "inf" and
    // "nan", and gives infinity for a number too large, so the value itself is tested as well.
    if (end != s.c_str() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

}  // namespace

// The defaults and limits in this text are typed by hand: 960x540 repeats Options, 3:1 repeats
// kMaxAspect and 108000 repeats kHeadlessFrameCap (60 * 60 * 30). Change them together.
std::string UsageText() {
    return "usage: fletchwin [flags]\n"
           "  --headless          run without a window or sound, advancing 1/60 s per frame\n"
           "  --frames N          stop after N frames\n"
           "  --screenshot FILE   write the last frame as a PNG (1/60 s per frame; 1 frame unless --frames)\n"
           "  --size WxH          window or screen size in pixels (default 960x540), from 3:1 to 1:3\n"
           "  --data-dir DIR      keep settings and progress in DIR instead of the per-app folder\n"
           "  --lang NAME         text language, by name (German) or code (de)\n"
           "  --controls MODE     auto, mouse (desktop mouse and keys) or touch\n"
           "  --seed N            seed of the random stream, for repeatable runs\n"
           "  --level NAME        straight into a duel with Wilbur, Bjorn, Fitzroy, Albert or Leonard\n"
           "                      (without it the game starts at its first screen)\n"
           "  --stage 1|2         the stage of --level to start at (default: the furthest one unlocked)\n"
           "  --autoplay          a bot plays the player's bow and answers the menus with the same touches\n"
           "                      a person uses\n"
           "  --quit-after-stages N  end the program after N stages have ended; headless without --frames it\n"
           "                      gives up after 108000 frames (30 minutes of game time), and when fewer\n"
           "                      stages ended than asked it says how many and exits with status 1\n"
           "  --quit-after-credits  end the program once the credits have run (headless without --frames it\n"
           "                      gives up after 108000 frames, and exits with status 1 if they have not)\n"
           "  --render-scale F    draw the 3D view at F (0.5 to 1) of the screen's resolution and stretch it;\n"
           "                      menus, the bar and texts stay sharp (default 1)\n"
           "  --fps 30|60         frames per second for this run; 30 is the battery mode, which sleeps between\n"
           "                      frames (default: the kept battery setting, else 60)\n"
           "  --dev-aids          show the frame rate and a panel that switches the range's parts off and on\n"
           "  --demo              the engine demo instead of the duel (same as --range demo)\n"
           "  --range NAME        duel (default), demo (the engine demo) or shooting (the bow at a small range)\n"
           "  --help              show this text\n";
}

// args must not hold the program's own name, which would be refused as an unknown flag. On an
// error the options hold just what was read before it, so look at error first.
ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    ParseResult r;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the argument after the flag and moves i past it, so the loop doesn't read it as a
        // flag. It is taken whatever it looks like: in "--frames --headless" the value is
        // "--headless", which then fails as a number. Without a next argument it sets the error,
        // and the caller has only to return r.
        auto value = [&](const char* flag) -> std::optional<std::string> {
            if (i + 1 >= args.size()) {
                r.error = std::string(flag) + " needs a value";
                return std::nullopt;
            }
            return args[++i];
        };
        if (a == "--headless") {
            r.options.headless = true;
        } else if (a == "--help" || a == "-h") {
            // Reading goes on after this, so a bad flag behind --help is still an error.
            r.options.help = true;
        } else if (a == "--frames") {
            auto v = value("--frames");
            if (!v) return r;
            auto n = ParseInt(*v);
            // Zero is let through here and judged after the loop if a screenshot is wanted.
            // Negative counts are refused, as -1 in Options stands for no limit.
            if (!n || *n < 0) {
                r.error = "--frames needs a whole number of frames, not \"" + *v + "\"";
                return r;
            }
            r.options.frames = *n;
        } else if (a == "--screenshot") {
            auto v = value("--screenshot");
            if (!v) return r;
            if (v->empty()) {
                r.error = "--screenshot needs a file name";
                return r;
            }
            r.options.screenshot = *v;
        } else if (a == "--size") {
            auto v = value("--size");
            if (!v) return r;
            // Split at the first small x: "960x540" gives 960 and 540. "1x2x3" leaves "2x3" for
            // the height, which ParseInt refuses, and without an x both halves stay empty.
            size_t x = v->find('x');
            auto w = x == std::string::npos ? std::nullopt : ParseInt(v->substr(0, x));
            auto h = x == std::string::npos ? std::nullopt : ParseInt(v->substr(x + 1));
            // The upper limit also keeps the products of the next check small: 3 * 16384 is 49152,
            // far inside an int.
            if (!w || !h || *w < 1 || *h < 1 || *w > 16384 || *h > 16384) {
                r.error = "--size needs WIDTHxHEIGHT in pixels (1 to 16384), not \"" + *v + "\"";
                return r;
            }
            // Multiplied out instead of divided, so no fraction is lost. 960x320 is exactly 3:1
            // and passes; 961x320 fails, because 961 is more than 960.
            if (*w > kMaxAspect * *h || *h > kMaxAspect * *w) {
                r.error = "--size needs a screen from 3:1 (wide) to 1:3 (tall), the shapes the game lays out for, not \"" +
                          *v + "\"";
                return r;
            }
            r.options.width = *w;
            r.options.height = *h;
        } else if (a == "--data-dir") {
            auto v = value("--data-dir");
            if (!v) return r;
            if (v->empty()) {
                r.error = "--data-dir needs a folder";
                return r;
            }
            r.options.dataDir = *v;
        } else if (a == "--lang") {
            auto v = value("--lang");
            if (!v) return r;
            // Kept as typed; whether such a language exists is not checked here.
            r.options.language = *v;
        } else if (a == "--controls") {
            auto v = value("--controls");
            if (!v) return r;
            if (*v != "auto" && *v != "mouse" && *v != "touch") {
                r.error = "--controls takes auto, mouse or touch, not \"" + *v + "\"";
                return r;
            }
            r.options.controls = *v;
        } else if (a == "--range") {
            auto v = value("--range");
            if (!v) return r;
            if (*v != "duel" && *v != "demo" && *v != "shooting") {
                r.error = "--range takes duel, demo or shooting, not \"" + *v + "\"";
                return r;
            }
            r.options.range = *v;
        } else if (a == "--demo") {
            // Writes the same field as --range, so the later of the two flags wins.
            r.options.range = "demo";
        } else if (a == "--autoplay") {
            r.options.autoplay = true;
        } else if (a == "--quit-after-credits") {
            r.options.quitAfterCredits = true;
        } else if (a == "--dev-aids") {
            r.options.devAids = true;
        } else if (a == "--level") {
            auto v = value("--level");
            if (!v) return r;
            // The lookup serves only as a check: the option keeps the name, not the Level. The
            // tutorial is a level too but no duel, so it is refused like an unknown name.
            auto level = core::LevelFromName(*v);
            if (!level || *level == core::Level::Tutorial) {
                r.error = "--level takes Wilbur, Bjorn, Fitzroy, Albert or Leonard, not \"" + *v + "\"";
                return r;
            }
            r.options.level = *v;
        } else if (a == "--stage") {
            auto v = value("--stage");
            if (!v) return r;
            if (*v != "1" && *v != "2") {
                r.error = "--stage takes 1 or 2, not \"" + *v + "\"";
                return r;
            }
            r.options.stage = *v == "1" ? 1 : 2;
        } else if (a == "--quit-after-stages") {
            auto v = value("--quit-after-stages");
            if (!v) return r;
            auto n = ParseInt(*v);
            // Counting starts at 1 because 0 in Options means never.
            if (!n || *n < 1) {
                r.error = "--quit-after-stages needs a whole number of stages from 1, not \"" + *v + "\"";
                return r;
            }
            r.options.quitAfterStages = *n;
        } else if (a == "--render-scale") {
            auto v = value("--render-scale");
            if (!v) return r;
            const auto scale = ParseNumber(*v);
            // Both ends count. The empty result is tested first, as the range check reads the
            // value.
            if (!scale || !(*scale >= 0.5 && *scale <= 1.0)) {
                r.error = "--render-scale needs a number from 0.5 to 1, not \"" + *v + "\"";
                return r;
            }
            r.options.renderScale = float(*scale);
        } else if (a == "--fps") {
            auto v = value("--fps");
            if (!v) return r;
            if (*v != "30" && *v != "60") {
                r.error = "--fps takes 30 or 60, not \"" + *v + "\"";
                return r;
            }
            r.options.fps = *v == "30" ? 30 : 60;
        } else if (a == "--seed") {
            auto v = value("--seed");
            if (!v) return r;
            uint64_t n = 0;
            // Read straight into 64 unsigned bits, because ParseInt would stop at 2147483647. A
            // minus sign is refused for an unsigned type.
            auto [p, ec] = std::from_chars(v->data(), v->data() + v->size(), n);
            if (ec != std::errc() || p != v->data() + v->size()) {
                r.error = "--seed needs a whole number, not \"" + *v + "\"";
                return r;
            }
            r.options.seed = n;
        } else {
            r.error = "unknown flag \"" + a + "\"";
            return r;
        }
    }
    // A stage alone is the first opponent's.
    if (r.options.stage != 0 && r.options.level.empty()) r.options.level = "Wilbur";
    // The loop returns on its own errors, so error is still empty when this point is reached.
    if (r.options.headless && !r.options.screenshot.empty()) {
        r.error = "--screenshot needs the window renderer; it cannot be combined with --headless";
    }
    // -1 means --frames was not given, and a screenshot alone then draws one frame. An explicit
    // "--frames 0" stays 0 and is refused by the next check.
    if (!r.options.screenshot.empty() && r.options.frames < 0) r.options.frames = 1;
    // The test for an empty error keeps the message about --headless from being overwritten.
    if (r.error.empty() && !r.options.screenshot.empty() && r.options.frames == 0) {
        r.error = "--screenshot needs at least one frame to draw";
    }
    return r;
}

}  // namespace fw::game
