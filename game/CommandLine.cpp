#include "game/CommandLine.h"

#include <charconv>

namespace fw::game {
namespace {

std::optional<int> ParseInt(const std::string& s) {
    int v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
    return v;
}

}  // namespace

std::string UsageText() {
    return "usage: fletchwin [flags]\n"
           "  --headless        run without a window or sound, advancing 1/60 s per frame\n"
           "  --frames N        stop after N frames\n"
           "  --help            show this text\n";
}

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    ParseResult r;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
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
            r.options.help = true;
        } else if (a == "--frames") {
            auto v = value("--frames");
            if (!v) return r;
            auto n = ParseInt(*v);
            if (!n || *n < 0) {
                r.error = "--frames needs a whole number of frames, not \"" + *v + "\"";
                return r;
            }
            r.options.frames = *n;
        } else {
            r.error = "unknown flag \"" + a + "\"";
            return r;
        }
    }
    return r;
}

}  // namespace fw::game
