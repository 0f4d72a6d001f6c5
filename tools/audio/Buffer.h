#pragma once
// A block of interleaved float samples at one rate: what every generator writes and the encoder reads.

#include <cstddef>
#include <vector>

namespace fw::audio {

struct Buffer {
    int rate = 44100;
    int channels = 1;
    std::vector<float> samples;  // interleaved, nominally in [-1, 1]

    Buffer() = default;
    Buffer(int rate_, int channels_, std::size_t frames)
        : rate(rate_), channels(channels_), samples(frames * static_cast<std::size_t>(channels_), 0.0f) {}

    std::size_t Frames() const { return samples.size() / static_cast<std::size_t>(channels); }
    double Seconds() const { return static_cast<double>(Frames()) / rate; }
    float& At(std::size_t frame, int ch) { return samples[frame * static_cast<std::size_t>(channels) + static_cast<std::size_t>(ch)]; }
    float At(std::size_t frame, int ch) const { return samples[frame * static_cast<std::size_t>(channels) + static_cast<std::size_t>(ch)]; }

    void Scale(float gain) {
        for (float& s : samples) s *= gain;
    }
};

}  // namespace fw::audio
