/*
 * Shares a list of stages among forked processes and gathers the outcomes in list order. Each
 * worker plays its stages and writes every outcome as one text line into its own pipe. The parent
 * polls the pipes, joins the pieces into lines and stores each outcome by the index it carries,
 * since lines arrive in any order. Once every pipe has closed it reaps the workers, then plays the
 * shares of those that could not be started.
 */
#include "tools/balance/StagePool.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>

namespace fw::balance {

// The field order must match ParseOutcomeLine. The newline marks the end of a record for the
// parent.
std::string OutcomeLine(size_t index, const StageOutcome& o) {
    char line[256];
    std::snprintf(line, sizeof line, "%zu %d %d %d %d %d %d %d %d %.4f %.4f %.4f\n", index, o.ended ? 1 : 0, o.player,
                  o.opponent, o.won ? 1 : 0, o.boards, o.killed, o.escaped, o.arrows, double(o.gameSeconds),
                  o.wallSeconds, o.stageWallSeconds);
    return line;
}

// False unless all 12 fields are read; index and o may then be partly filled, so the caller must
// drop them.
bool ParseOutcomeLine(const std::string& line, size_t& index, StageOutcome& o) {
    int ended = 0, won = 0;
    double seconds = 0.0;
    if (std::sscanf(line.c_str(), "%zu %d %d %d %d %d %d %d %d %lf %lf %lf", &index, &ended, &o.player, &o.opponent, &won,
                    &o.boards, &o.killed, &o.escaped, &o.arrows, &seconds, &o.wallSeconds,
                    &o.stageWallSeconds) != 12) {
        return false;
    }
    o.ended = ended != 0;
    o.won = won != 0;
    o.gameSeconds = float(seconds);
    return true;
}

namespace {

// Plays every step-th stage from first: with 10 runs and 4 workers, worker 1 takes 1, 5 and 9. It
// leaves through _exit, so the child runs none of the parent's exit handlers and flushes none of
// its copied stdio buffers.
[[noreturn]] void Work(const std::vector<StageRun>& runs, size_t first, size_t step, int out) {
    for (size_t i = first; i < runs.size(); i += step) {
        const std::string line = OutcomeLine(i, PlayStage(runs[i]));
        // A write may take only part of the line, so the rest is sent again from where it stopped.
        for (size_t sent = 0; sent < line.size();) {
            const ssize_t n = ::write(out, line.data() + sent, line.size() - sent);
            if (n <= 0) ::_exit(1);
            sent += size_t(n);
        }
    }
    ::_exit(0);
}

}  // namespace

std::vector<StageOutcome> PlayStages(const std::vector<StageRun>& runs, int workers,
                                     const std::function<void(size_t, size_t)>& progress) {
    std::vector<StageOutcome> outcomes(runs.size());
    if (runs.empty()) return outcomes;
    workers = std::max(1, std::min<int>(workers, int(runs.size())));
    // Text still buffered at the fork would be copied into the children and could be printed
    // twice.
    std::fflush(stdout);
    std::fflush(stderr);
    struct Worker {
        pid_t pid;
        int fd;
        std::string pending;
    };
    std::vector<Worker> pool;
    for (int w = 0; w < workers; ++w) {
        int fds[2];
        if (::pipe(fds) != 0) break;
        // The parent closes its copy of the write end right after the fork. Otherwise the read
        // would never report the end of the pipe, and the loop below would not finish.
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(fds[0]);
            for (const Worker& other : pool) ::close(other.fd);
            Work(runs, size_t(w), size_t(workers), fds[1]);
        }
        ::close(fds[1]);
        if (pid < 0) {
            ::close(fds[0]);
            break;
        }
        pool.push_back({pid, fds[0], {}});
    }
    // Stages the workers that could not start would have played are played here, after the others.
    const size_t started = pool.size();
    size_t done = 0;
    std::vector<pollfd> polls;
    while (true) {
        polls.clear();
        for (const Worker& w : pool) {
            if (w.fd >= 0) polls.push_back({w.fd, POLLIN, 0});
        }
        if (polls.empty()) break;
        // A signal can interrupt the wait; the poll is simply tried again.
        if (::poll(polls.data(), polls.size(), -1) < 0) continue;
        for (const pollfd& p : polls) {
            if (!(p.revents & (POLLIN | POLLHUP | POLLERR))) continue;
            Worker& w = *std::find_if(pool.begin(), pool.end(), [&](const Worker& x) { return x.fd == p.fd; });
            char buffer[4096];
            const ssize_t n = ::read(w.fd, buffer, sizeof buffer);
            // End of the pipe or a read error: at -1 the worker drops out of the next round of
            // polling.
            if (n <= 0) {
                ::close(w.fd);
                w.fd = -1;
                continue;
            }
            // A read can stop in the middle of a line; the tail waits here for the next one.
            w.pending.append(buffer, size_t(n));
            for (size_t end; (end = w.pending.find('\n')) != std::string::npos;) {
                size_t index = 0;
                StageOutcome o;
                if (ParseOutcomeLine(w.pending.substr(0, end), index, o) && index < outcomes.size()) {
                    outcomes[index] = o;
                    if (progress) progress(++done, runs.size());
                }
                w.pending.erase(0, end + 1);
            }
        }
    }
    for (const Worker& w : pool) ::waitpid(w.pid, nullptr, 0);
    // The stride stays at workers, not started: with 4 wanted and 2 running, shares 2 and 3 are
    // played here and no stage is played twice.
    for (size_t w = started; w < size_t(workers); ++w) {
        for (size_t i = w; i < runs.size(); i += size_t(workers)) {
            outcomes[i] = PlayStage(runs[i]);
            if (progress) progress(++done, runs.size());
        }
    }
    return outcomes;
}

}  // namespace fw::balance
