#pragma once
// Keeps a frame loop to a frame rate by sleeping to deadlines one period apart: a sleep that wakes a
// little late does not push the frames after it, so over a minute the loop shows exactly rate × 60
// frames. A frame that ran late by more than a period starts the count afresh instead of hurrying
// the ones after it.

#include <chrono>

namespace fw {

class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    // When the frame that began at frameStart should hand over to the next, at rate frames per second.
    Clock::time_point Deadline(Clock::time_point frameStart, int rate);

private:
    Clock::time_point deadline_{};
    int rate_ = 0;  // of the last deadline; 0 before the first
};

}  // namespace fw
