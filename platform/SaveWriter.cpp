/*
 * Passes save jobs from the caller to one worker thread through a queue, and the outcomes back
 * through a list. One mutex guards the queue, the list and both flags, and the worker releases it
 * while it seals and writes a file, so callers can queue more meanwhile. Without threads the write
 * runs inside the call and its outcome joins the same list.
 */
#include "platform/SaveWriter.h"

#include <algorithm>
#include <utility>

namespace fw {

SaveWriter::~SaveWriter() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();  // the worker writes what is queued before it ends
}

SaveWriter::Done SaveWriter::WriteNow(const Job& job) {
    if (auto written = SaveFile::Write(job.path, job.data, job.key); !written) return {job.path, std::nullopt, written.error()};
    return {job.path, SaveFile::StampOf(job.path), {}};
}

void SaveWriter::Write(std::string path, SaveData data, const SealingKey& key) {
    Job job{std::move(path), std::move(data), key};
#ifdef __EMSCRIPTEN__
    Done done = WriteNow(job);
    std::lock_guard lock(mutex_);
    done_.push_back(std::move(done));
#else
    {
        std::lock_guard lock(mutex_);
        // Replacing in place keeps the path's turn in the queue. A job the worker has already
        // taken is not found here, so a newer one for that path waits behind it and is written
        // later.
        auto same = std::find_if(jobs_.begin(), jobs_.end(), [&](const Job& j) { return j.path == job.path; });
        if (same != jobs_.end()) {
            *same = std::move(job);
        } else {
            jobs_.push_back(std::move(job));
        }
        if (!worker_.joinable()) worker_ = std::thread([this] { Run(); });
    }
    wake_.notify_one();
#endif
}

void SaveWriter::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (jobs_.empty()) return;  // stopping, with nothing left to write
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        // Set before unlocking: once the last job is taken the queue is empty, and Wait would
        // otherwise return in the middle of its write.
        busy_ = true;
        lock.unlock();
        Done done = WriteNow(job);
        SaveFile::ReleaseThreadState();
        lock.lock();
        busy_ = false;
        done_.push_back(std::move(done));
        if (jobs_.empty()) idle_.notify_all();
    }
}

void SaveWriter::Wait() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return jobs_.empty() && !busy_; });
}

std::vector<SaveWriter::Done> SaveWriter::TakeDone() {
    std::lock_guard lock(mutex_);
    return std::exchange(done_, {});
}

}  // namespace fw
