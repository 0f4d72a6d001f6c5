#include "platform/FramePacer.h"

#include <algorithm>

namespace fw {

FramePacer::Clock::time_point FramePacer::Deadline(Clock::time_point frameStart, int rate) {
    rate = std::max(rate, 1);
    const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / rate));
    // The frame began about when the last one was due: keep to the same beat.
    const bool onBeat = rate == rate_ && frameStart >= deadline_ - period && frameStart < deadline_ + period;
    deadline_ = (onBeat ? deadline_ : frameStart) + period;
    rate_ = rate;
    return deadline_;
}

}  // namespace fw
