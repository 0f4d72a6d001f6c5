/*
 * Synthesises two stereo layers of outdoor sound, bird calls and a bed of filtered noise. For the
 * birds, Call picks a kind and builds it in mono from Whistles joined by Add; RenderBirds then
 * dulls, scales and pans it into the buffer. All random choices come in sequence from one Rng per
 * render, so adding or reordering a draw changes everything after it.
 */
#include "BirdSong.h"

#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

#include "Biquad.h"
#include "Rng.h"

namespace fw::audio {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

using Curve = std::function<double(double)>;

// One whistled sound: frequency and level follow curves over its length.
std::vector<float> Whistle(int rate, double seconds, const Curve& freq, const Curve& level) {
    // Cut to whole samples: 0.045 s at 44100 Hz is 1984.
    std::vector<float> s(static_cast<std::size_t>(seconds * rate));
    double phase = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        double t = static_cast<double>(i) / rate, u = t / seconds;
        // Phase is summed step by step, because working it out from time and the current frequency
        // would make it jump as the pitch glides.
        phase += kTwoPi * freq(u) / rate;
        double edge = std::sin(std::numbers::pi * u);  // smooth on and off
        s[i] = static_cast<float>((std::sin(phase) + 0.12 * std::sin(2 * phase)) * level(u) * edge);
    }
    return s;
}

// Mixes a sound in at a time in seconds, which must not be negative. The target grows with silence
// as needed, and overlapping parts add up.
void Add(std::vector<float>& into, const std::vector<float>& s, double at, int rate) {
    auto start = static_cast<std::size_t>(at * rate);
    if (into.size() < start + s.size()) into.resize(start + s.size(), 0.0f);
    for (std::size_t i = 0; i < s.size(); ++i) into[start + i] += s[i];
}

// One call of a randomly chosen kind, as a mono signal.
std::vector<float> Call(int rate, Rng& rng) {
    std::vector<float> out;
    // The thresholds are cumulative: the kinds get shares of 0.35, 0.30 and 0.23, and the last
    // takes the remainder.
    double kind = rng.Uniform();
    if (kind < 0.35) {  // a run of quick rising chirps
        int n = 3 + static_cast<int>(rng.Uniform() * 4);
        // The gap runs from start to start. Even the shortest, 0.07 s, outlasts a 0.045 s chirp,
        // so chirps never overlap.
        double lo = rng.Range(2600, 3400), hi = lo * rng.Range(1.3, 1.6), gap = rng.Range(0.07, 0.11);
        for (int i = 0; i < n; ++i) {
            Add(out, Whistle(rate, 0.045, [=](double u) { return lo + (hi - lo) * u; }, [](double) { return 1.0; }), i * gap, rate);
        }
    } else if (kind < 0.65) {  // a whistled phrase of a few gliding notes
        int n = 3 + static_cast<int>(rng.Uniform() * 4);
        double at = 0;
        for (int i = 0; i < n; ++i) {
            double f0 = rng.Range(1700, 3200), f1 = f0 * rng.Range(0.85, 1.2), len = rng.Range(0.09, 0.22);
            // The sine adds a wobble of 40 Hz either way, six times per note however long the note
            // is.
            Add(out, Whistle(rate, len, [=](double u) { return f0 + (f1 - f0) * u + 40 * std::sin(kTwoPi * 6 * u); },
                             [](double) { return 0.9; }), at, rate);
            at += len + rng.Range(0.02, 0.08);
        }
    } else if (kind < 0.88) {  // a trill
        // Multiplying u by len gives seconds, so rateHz is true pulses per second: 0.8 s at 25
        // makes 20 pulses.
        double len = rng.Range(0.5, 1.0), f0 = rng.Range(4000, 5200), rateHz = rng.Range(22, 30);
        Add(out, Whistle(rate, len, [=](double u) { return f0 * (1.0 - 0.15 * u); },
                         [=](double u) { return 0.5 + 0.5 * std::sin(kTwoPi * rateHz * len * u); }), 0, rate);
    } else {  // a far-off two-note call, a falling third
        double f0 = rng.Range(650, 760);
        Add(out, Whistle(rate, 0.18, [=](double) { return f0; }, [](double) { return 0.8; }), 0, rate);
        // Starts 0.06 s after the first note ends; 700 Hz is answered by 588 Hz.
        Add(out, Whistle(rate, 0.3, [=](double) { return f0 * 0.84; }, [](double) { return 0.8; }), 0.24, rate);
    }
    return out;
}

}  // namespace

Buffer RenderBirds(int rate, double seconds, double density, unsigned seed) {
    Rng rng(seed * 7919u + 13u);
    // The two extra seconds let a call that starts near the end finish: six of the longest notes
    // with their rests take about 1.7 s.
    Buffer b(rate, 2, static_cast<std::size_t>((seconds + 2.0) * rate));
    // Density counts calls per ten seconds: 3 over 60 seconds makes 18.
    int calls = static_cast<int>(std::round(density * seconds / 10.0));
    for (int c = 0; c < calls; ++c) {
        std::vector<float> call = Call(rate, rng);
        double at = rng.Range(0, seconds);
        double pan = rng.Range(0.1, 0.9), distance = rng.Range(0.3, 1.0);
        // Far birds are quieter and duller.
        Biquad dull = Biquad::LowPass(rate, 9000 - 5000 * distance);
        // Distance 0.3 gives a gain of 0.315 with a 7500 Hz cutoff, and 1.0 gives 0.07 with 4000
        // Hz.
        double gain = 0.35 * (1.2 - distance);
        auto start = static_cast<std::size_t>(at * rate);
        for (std::size_t i = 0; i < call.size() && start + i < b.Frames(); ++i) {
            double s = dull.Process(call[i]) * gain;
            // The squares of the two factors sum to 1, so loudness holds across the stereo field;
            // the middle gives each side about 0.71.
            b.At(start + i, 0) += static_cast<float>(s * std::cos(pan * std::numbers::pi / 2));
            b.At(start + i, 1) += static_cast<float>(s * std::sin(pan * std::numbers::pi / 2));
        }
    }
    return b;
}

Buffer RenderMeadowBed(int rate, double seconds, unsigned seed) {
    Rng rng(seed);
    Buffer b(rate, 2, static_cast<std::size_t>(seconds * rate));
    for (int ch = 0; ch < 2; ++ch) {
        // Fresh filters for each channel, while the noise runs on from the same Rng, so left and
        // right differ and the bed sounds wide.
        Biquad a = Biquad::LowPass(rate, 900), c = Biquad::HighPass(rate, 150);
        for (std::size_t i = 0; i < b.Frames(); ++i) {
            double t = static_cast<double>(i) / rate;
            // Slow swells whose periods divide the length, so the bed loops.
            double swell = 0.6 + 0.25 * std::sin(kTwoPi * 2 * t / seconds + ch) + 0.15 * std::sin(kTwoPi * 5 * t / seconds);
            // Leaves roughly the band from 150 to 900 Hz. The swell stays between 0.2 and 1, so
            // the bed never falls silent, and ch shifts the slower swell by one radian on the
            // right.
            b.At(i, ch) = static_cast<float>(c.Process(a.Process(rng.Noise())) * 0.25 * swell);
        }
    }
    return b;
}

}  // namespace fw::audio
