#pragma once
// Building blocks of the sound effects: envelopes, noise bursts, resonant modes and sweeps, all
// written into a mono signal of a fixed rate.

#include <cstddef>
#include <functional>
#include <vector>

#include "Rng.h"

namespace fw::audio {

using Signal = std::vector<float>;

// One resonant mode of a struck body: frequency (Hz), decay time to -60 dB (s) and level.
struct Mode {
    double freq;
    double decay;
    double level;
};

class EffectKit {
public:
    EffectKit(int rate, std::uint64_t seed) : rate_(rate), rng_(seed) {}

    int rate() const { return rate_; }
    Rng& rng() { return rng_; }
    std::size_t FramesOf(double seconds) const { return static_cast<std::size_t>(seconds * rate_); }
    Signal Silence(double seconds) const { return Signal(FramesOf(seconds), 0.0f); }

    // Attack-then-exponential-decay envelope value at time t (decay = time to -60 dB).
    static double Env(double t, double attack, double decay);
    // White noise shaped by env(t).
    Signal Noise(double seconds, const std::function<double(double)>& env);
    // Passes a signal through resonant modes (a struck body); returns the sum of the modes.
    Signal Resonate(const Signal& exciter, const std::vector<Mode>& modes) const;
    // A band-pass whose centre follows centre(t) (Hz), with quality q: wind, whooshes, creaks.
    Signal SweepBand(const Signal& in, const std::function<double(double)>& centre, double q) const;
    Signal LowPass(const Signal& in, double freq) const;
    Signal HighPass(const Signal& in, double freq) const;
    // A sine whose frequency follows freq(t) and level follows env(t).
    Signal Tone(double seconds, const std::function<double(double)>& freq, const std::function<double(double)>& env,
                double harmonics = 0.0) const;
    // A short, mallet-like exciter: a few milliseconds of low-passed noise.
    Signal Strike(double hardness, double seconds = 0.004);

    // out += in × gain starting at `at` seconds (growing out as needed).
    void MixInto(Signal& out, const Signal& in, double at, double gain) const;

private:
    int rate_;
    Rng rng_;
};

}  // namespace fw::audio
