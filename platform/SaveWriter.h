#pragma once
// Writes save files on a worker thread, so that a frame that saves does not wait for the disk: each
// write is still SaveFile::Write (a temporary flushed to disk, renamed over the old file, the folder
// flushed). A newer write of a file that is still waiting replaces the older one. The owner collects
// the outcomes on its own thread (TakeDone) and may wait for everything handed over (Wait); the
// destructor waits too, so nothing handed over is lost when the writer ends. In the browser, which
// has no threads here, every write is done at once.

#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/SaveData.h"
#include "platform/SaveFile.h"

namespace fw {

class SaveWriter {
public:
    struct Done {
        std::string path;
        std::optional<SaveFile::Stamp> stamp;  // of the file written; none after a failure
        std::string error;                     // the reason of a failure; empty when written
    };

    SaveWriter() = default;
    ~SaveWriter();
    SaveWriter(const SaveWriter&) = delete;
    SaveWriter& operator=(const SaveWriter&) = delete;

    // Hands the file over to be sealed with key and written.
    void Write(std::string path, SaveData data, const SealingKey& key);
    // Returns once every file handed over is written (or has failed).
    void Wait();
    // The outcomes since the last call, in the order the writes ended.
    std::vector<Done> TakeDone();

private:
    struct Job {
        std::string path;
        SaveData data;
        SealingKey key;
    };
    void Run();
    static Done WriteNow(const Job& job);

    std::mutex mutex_;
    std::condition_variable wake_;   // a job came, or the end
    std::condition_variable idle_;   // the queue ran dry
    std::deque<Job> jobs_;
    std::vector<Done> done_;
    bool busy_ = false;              // the worker is writing a job it took
    bool stopping_ = false;
    std::thread worker_;             // started with the first write
};

}  // namespace fw
