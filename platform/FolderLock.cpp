/*
 * Takes an exclusive, non-blocking flock on a file inside the folder and keeps its descriptor open
 * for as long as the lock is wanted. Take starts from an Unavailable object and fills in the
 * descriptor, the HeldByAnother state or a reason. Moves pass the descriptor on, and Release
 * closes it.
 */
#include "platform/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace fw {

FolderLock FolderLock::Take(const std::filesystem::path& folder) {
    FolderLock lock;
    const std::string path = (folder / kFileName).string();
    // Without O_CLOEXEC a program started by exec would inherit the descriptor and could keep the
    // lock alive after this process closed its own.
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    // A read-only folder may still hold the lock file of a game that could write there before.
    if (fd < 0) fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        lock.reason_ = "cannot open " + path + ": " + std::strerror(errno);
        return lock;
    }
    int result;
    do {
        result = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        // Saved first, because close may overwrite errno.
        const int err = errno;
        ::close(fd);
        if (err == EWOULDBLOCK) {
            lock.state_ = State::HeldByAnother;
        } else {
            lock.reason_ = "cannot lock " + path + ": " + std::strerror(err);
        }
        return lock;
    }
    lock.fd_ = fd;
    lock.state_ = State::Held;
    return lock;
}

FolderLock::~FolderLock() { Release(); }

// The source keeps -1, so its destructor closes nothing and the lock has one owner.
FolderLock::FolderLock(FolderLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      state_(std::exchange(other.state_, State::Unavailable)),
      reason_(std::move(other.reason_)) {}

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
    if (this != &other) {
        Release();
        fd_ = std::exchange(other.fd_, -1);
        state_ = std::exchange(other.state_, State::Unavailable);
        reason_ = std::move(other.reason_);
    }
    return *this;
}

void FolderLock::Release() {
    if (fd_ >= 0) ::close(fd_);  // closing the only descriptor drops the lock
    fd_ = -1;
}

}  // namespace fw
