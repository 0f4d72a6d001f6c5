/*
 * Sums the window on each call; an empty one gives the zero vector, avoiding a division by zero.
 */
#include "shooting/VectorAverager.h"

namespace fw::shooting {

Vector3 VectorAverager::GetAverage() const {
    if (window_.empty()) return math::kZero;
    Vector3 sum = math::kZero;
    for (size_t i = 0; i < window_.size(); ++i) sum += window_[i];
    return sum / float(window_.size());
}

}  // namespace fw::shooting
