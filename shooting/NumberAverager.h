#pragma once
// The mean and minimum of the last few numbers added.

#include "shooting/SlidingWindow.h"

namespace fw::shooting {

class NumberAverager {
public:
    // Keeps at most howManyNumbersToKeep values (none for zero or less).
    explicit NumberAverager(int howManyNumbersToKeep) : window_(howManyNumbersToKeep) {}

    // Adds a value, dropping the oldest when the window is full.
    void AddNumber(float number) { window_.Add(number); }
    // The mean of the held values; 0 when empty.
    float GetAverage() const;
    // The smallest held value; 0 when empty.
    float GetMinimum() const;
    void Clear() { window_.Clear(); }
    int size() const { return int(window_.size()); }
    int howManyToKeep() const { return int(window_.length()); }

private:
    SlidingWindow<float> window_;
};

}  // namespace fw::shooting
