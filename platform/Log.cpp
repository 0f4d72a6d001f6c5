/*
 * Formats messages for stderr, subject to the echo flag and the lowest level, and passes every
 * message on to the attached sinks. Message, Warning and Error all go through Write, which reads
 * one process-wide state; attaching, detaching and the two stderr settings change that state under
 * the same mutex. LogCapture is itself a sink that stores lines from its construction to its
 * destruction.
 */
#include "platform/Log.h"

#include <cstdio>
#include <mutex>
#include <vector>

namespace fw {
namespace {

struct LogState {
    std::mutex mutex;
    std::vector<std::pair<int, Log::Sink>> sinks;
    // Ids count up and are not handed out again, so a stale id detaches nothing.
    int nextId = 1;
    bool echo = true;
    LogLevel stderrLevel = LogLevel::Message;
};

LogState& State() {
    static LogState state;
    return state;
}

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Warning: return "warning: ";
        case LogLevel::Error: return "error: ";
        default: return "";
    }
}

}  // namespace

void Log::Message(std::string_view text) { Write(LogLevel::Message, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
    auto& s = State();
    // The sinks are copied under the lock and called after its release: std::mutex is not
    // recursive, so a sink that logs, attaches or detaches would otherwise deadlock.
    std::vector<Sink> sinks;
    {
        std::lock_guard lock(s.mutex);
        if (s.echo && level >= s.stderrLevel) {
            std::fprintf(stderr, "%s%.*s\n", Prefix(level), int(text.size()), text.data());
        }
        sinks.reserve(s.sinks.size());
        for (auto& [id, sink] : s.sinks) sinks.push_back(sink);
    }
    for (auto& sink : sinks) sink(level, text);
}

int Log::AttachSink(Sink sink) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    int id = s.nextId++;
    s.sinks.emplace_back(id, std::move(sink));
    return id;
}

void Log::DetachSink(int id) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    std::erase_if(s.sinks, [id](auto& p) { return p.first == id; });
}

void Log::SetEchoToStderr(bool echo) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.echo = echo;
}

void Log::SetStderrLevel(LogLevel level) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.stderrLevel = level;
}

LogCapture::LogCapture() {
    id_ = Log::AttachSink([this](LogLevel level, std::string_view text) {
        lines_.push_back({level, std::string(text)});
    });
}

LogCapture::~LogCapture() { Log::DetachSink(id_); }

int LogCapture::Count(std::string_view text) const {
    int n = 0;
    // A line counts once however often it holds the text, and an empty text matches every line.
    for (auto& l : lines_) n += l.text.find(text) != std::string::npos;
    return n;
}

int LogCapture::Count(LogLevel level, std::string_view text) const {
    int n = 0;
    for (auto& l : lines_) n += l.level == level && l.text.find(text) != std::string::npos;
    return n;
}

}  // namespace fw
