/*
 * Scans the window afresh on each call, so no running sum can drift as old values drop out; an
 * empty window gives 0 rather than a division by zero.
 */
#include "shooting/NumberAverager.h"

#include <algorithm>

namespace fw::shooting {

float NumberAverager::GetAverage() const {
    if (window_.empty()) return 0.0f;
    float sum = 0.0f;
    for (size_t i = 0; i < window_.size(); ++i) sum += window_[i];
    return sum / float(window_.size());
}

float NumberAverager::GetMinimum() const {
    if (window_.empty()) return 0.0f;
    float lowest = window_[0];
    for (size_t i = 1; i < window_.size(); ++i) lowest = std::min(lowest, window_[i]);
    return lowest;
}

}  // namespace fw::shooting
