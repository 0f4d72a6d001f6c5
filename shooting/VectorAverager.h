#pragma once
// The mean of the last few vectors added, for smoothing sampled velocities.

#include "platform/Math.h"
#include "shooting/SlidingWindow.h"

namespace fw::shooting {

class VectorAverager {
public:
    // Keeps at most howManyVectorsToKeep values (none for zero or less).
    explicit VectorAverager(int howManyVectorsToKeep) : window_(howManyVectorsToKeep) {}

    // Adds a value, dropping the oldest when the window is full.
    void AddVector(const Vector3& vector) { window_.Add(vector); }
    // The mean of the held values; zero when empty.
    Vector3 GetAverage() const;
    void Clear() { window_.Clear(); }
    int size() const { return int(window_.size()); }
    int howManyToKeep() const { return int(window_.length()); }

private:
    SlidingWindow<Vector3> window_;
};

}  // namespace fw::shooting
