#pragma once
// One plain line per message to stderr and to every attached sink (tests attach one to assert on texts).

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace fw {

enum class LogLevel { Message = 0, Warning = 1, Error = 2 };

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Message(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    // Returns an id for DetachSink.
    static int AttachSink(Sink sink);
    static void DetachSink(int id);
    // Off by default in tests that only want the sinks.
    static void SetEchoToStderr(bool echo);
    // Lowest level written to stderr (sinks see everything).
    static void SetStderrLevel(LogLevel level);
};

// Collects every line while it lives; for tests.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    struct Line {
        LogLevel level;
        std::string text;
    };
    const std::vector<Line>& lines() const { return lines_; }
    // How many lines contain the text.
    int Count(std::string_view text) const;
    int Count(LogLevel level, std::string_view text) const;
    bool Contains(std::string_view text) const { return Count(text) > 0; }
    void Clear() { lines_.clear(); }

private:
    int id_;
    std::vector<Line> lines_;
};

}  // namespace fw
