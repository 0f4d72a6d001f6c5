#pragma once
// A lock on a folder held for as long as the object lives: an advisory lock (flock) on a lock file in
// it. Two games on one data folder would write over each other's progress; the second one sees the
// folder taken and plays without saving. The lock goes with the process, so a crash never leaves the
// folder locked.

#include <filesystem>
#include <string>

namespace fw {

class FolderLock {
public:
    static constexpr const char* kFileName = "fletchwin.lock";

    enum class State {
        Held,           // this process has the folder
        HeldByAnother,  // another process has it
        Unavailable,    // no lock file could be made or opened (a read-only or missing folder)
    };

    FolderLock() = default;
    // Tries once, without waiting.
    static FolderLock Take(const std::filesystem::path& folder);
    ~FolderLock();
    FolderLock(FolderLock&& other) noexcept;
    FolderLock& operator=(FolderLock&& other) noexcept;
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    State state() const { return state_; }
    bool held() const { return state_ == State::Held; }
    // Why the lock is Unavailable; empty otherwise.
    const std::string& reason() const { return reason_; }

private:
    void Release();
    int fd_ = -1;
    State state_ = State::Unavailable;
    std::string reason_;
};

}  // namespace fw
