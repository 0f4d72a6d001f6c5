#pragma once
// A small seeded generator (xorshift64*): every clip comes out the same on every run.

#include <cstdint>

namespace fw::audio {

class Rng {
public:
    explicit Rng(std::uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull) {
        if (state_ == 0) state_ = 1;
    }
    std::uint64_t Next() {
        state_ ^= state_ >> 12;
        state_ ^= state_ << 25;
        state_ ^= state_ >> 27;
        return state_ * 0x2545F4914F6CDD1Dull;
    }
    // Uniform in [0, 1).
    double Uniform() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }
    double Range(double lo, double hi) { return lo + (hi - lo) * Uniform(); }
    // Uniform in [-1, 1): white noise.
    float Noise() { return static_cast<float>(Uniform() * 2.0 - 1.0); }

private:
    std::uint64_t state_;
};

}  // namespace fw::audio
