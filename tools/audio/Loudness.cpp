/*
 * Measures perceived loudness as one LUFS figure. Both channels of a stereo buffer pass through
 * the two filters into one shared power curve; running sums turn that curve into overlapping block
 * averages, and two gated averages over those blocks give the result. An empty buffer, or one with
 * no block above the first gate, yields minus infinity.
 */
#include "Loudness.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "Biquad.h"

namespace fw::audio {
namespace {

// The two K-weighting stages, designed for any sample rate from their analogue parameters.
Biquad KShelf(double rate) {
    const double f0 = 1681.974450955533, gainDb = 3.999843853973347, q = 0.7071752369554196;
    double k = std::tan(std::numbers::pi * f0 / rate);
    double vh = std::pow(10.0, gainDb / 20.0);
    double vb = std::pow(vh, 0.4996667741545416);
    double a0 = 1.0 + k / q + k * k;
    return Biquad::FromCoefficients((vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0,
                                    (vh - vb * k / q + k * k) / a0, 2.0 * (k * k - 1.0) / a0,
                                    (1.0 - k / q + k * k) / a0);
}

Biquad KHighPass(double rate) {
    const double f0 = 38.13547087602444, q = 0.5003270373238773;
    double k = std::tan(std::numbers::pi * f0 / rate);
    double a0 = 1.0 + k / q + k * k;
    // The numerator 1, -2, 1 has a double zero at DC, so a constant offset adds nothing to the
    // measured loudness.
    return Biquad::FromCoefficients(1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0);
}

double ToLufs(double meanSquare) { return -0.691 + 10.0 * std::log10(std::max(meanSquare, 1e-20)); }

}  // namespace

double IntegratedLoudness(const Buffer& b) {
    std::size_t frames = b.Frames();
    if (frames == 0) return -std::numeric_limits<double>::infinity();
    // Squared K-weighted signal, summed over channels (all weighted 1: mono and stereo only).
    std::vector<double> power(frames, 0.0);
    for (int ch = 0; ch < b.channels; ++ch) {
        // Filter state must not carry over from one channel to the next, hence fresh filters here.
        Biquad shelf = KShelf(b.rate), hp = KHighPass(b.rate);
        for (std::size_t i = 0; i < frames; ++i) {
            double y = hp.Process(shelf.Process(b.At(i, ch)));
            power[i] += y * y;
        }
    }
    std::vector<double> prefix(frames + 1, 0.0);
    for (std::size_t i = 0; i < frames; ++i) prefix[i + 1] = prefix[i] + power[i];

    // At 32000 Hz a block is 12800 frames and the step 3200. The minimum step of 1 keeps the loop
    // below moving when a clip has fewer than four frames.
    auto block = std::min(frames, static_cast<std::size_t>(0.4 * b.rate));
    auto step = std::max<std::size_t>(1, block / 4);
    std::vector<double> blocks;
    for (std::size_t start = 0; start + block <= frames; start += step) {
        blocks.push_back((prefix[start + block] - prefix[start]) / static_cast<double>(block));
    }
    auto gatedMean = [&](double gateLufs) {
        double sum = 0;
        int n = 0;
        for (double ms : blocks) {
            if (ToLufs(ms) > gateLufs) {
                sum += ms;
                ++n;
            }
        }
        return n ? sum / n : 0.0;
    };
    double absolute = gatedMean(-70.0);
    if (absolute <= 0) return -std::numeric_limits<double>::infinity();
    // If the first average is -20 LUFS, this second one takes the blocks above -30.
    return ToLufs(gatedMean(ToLufs(absolute) - 10.0));
}

}  // namespace fw::audio
