#pragma once
// The last few values added, oldest first, in storage allocated once.

#include <algorithm>
#include <cstddef>
#include <vector>

namespace fw::shooting {

template <typename T>
class SlidingWindow {
public:
    // Holds at most length values (none for zero or less).
    explicit SlidingWindow(int length) : values_(size_t(std::max(0, length))) {}

    // Appends, dropping the oldest value when full.
    void Add(const T& value) {
        if (values_.empty()) return;
        if (size_ < values_.size()) {
            values_[(first_ + size_) % values_.size()] = value;
            ++size_;
        } else {
            values_[first_] = value;
            first_ = (first_ + 1) % values_.size();
        }
    }
    // The i-th held value, 0 the oldest.
    const T& operator[](size_t i) const { return values_[(first_ + i) % values_.size()]; }
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    size_t length() const { return values_.size(); }
    void Clear() {
        first_ = 0;
        size_ = 0;
    }

private:
    std::vector<T> values_;
    size_t first_ = 0;  // index of the oldest value
    size_t size_ = 0;   // values held
};

}  // namespace fw::shooting
