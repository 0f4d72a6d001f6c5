#pragma once
// Plays many stages at once, one worker process per core asked for: each worker plays every n-th
// stage of the list in turn and sends each outcome back as a line. Processes, not threads: the
// game's settings store and random stream are one per process.

#include <functional>
#include <vector>

#include "tools/balance/StageRun.h"

namespace fw::balance {

// progress, when given, is called in the parent after each outcome arrives (done, total).
// A worker that dies leaves its stages not ended.
std::vector<StageOutcome> PlayStages(const std::vector<StageRun>& runs, int workers,
                                     const std::function<void(size_t, size_t)>& progress = {});

// One outcome as a line of text and back, for the pipe from a worker.
std::string OutcomeLine(size_t index, const StageOutcome& o);
bool ParseOutcomeLine(const std::string& line, size_t& index, StageOutcome& o);

}  // namespace fw::balance
