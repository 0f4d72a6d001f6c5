/*
 * Builds sine waves as float samples, wraps them as clips or writes them out as a WAV file, and
 * measures the loudness of stereo output. SineSamples feeds SineClip, while WriteWav and Rms
 * accept any span of interleaved samples. The functions share no state.
 */
#pragma once
// Sounds made in memory for the audio tests, so that they never depend on the asset files.

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace fw::test {

inline std::vector<float> SineSamples(double seconds, double hz, int rate, int channels = 1, float amplitude = 0.5f) {
    // The product is cut down to whole frames: 0.5 s at 44100 gives 22050 frames, which is 44100
    // floats in stereo.
    const size_t frames = size_t(seconds * rate);
    std::vector<float> s(frames * size_t(channels));
    for (size_t i = 0; i < frames; ++i) {
        float v = amplitude * float(std::sin(2.0 * 3.14159265358979 * hz * double(i) / rate));
        for (int c = 0; c < channels; ++c) s[i * size_t(channels) + size_t(c)] = v;
    }
    return s;
}

inline AudioClipPtr SineClip(std::string name, double seconds, int rate = 48000, double hz = 440.0) {
    auto s = SineSamples(seconds, hz, rate);
    return AudioClip::FromSamples(std::move(name), std::span<const float>(s), 1, rate);
}

// A 16-bit PCM WAV file.
inline void WriteWav(const std::filesystem::path& file, std::span<const float> samples, int channels, int rate) {
    std::ofstream out(file, std::ios::binary);
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    const uint32_t dataBytes = uint32_t(samples.size() * 2);
    out.write("RIFF", 4);
    // The RIFF size counts what follows this field: 4 for "WAVE", 8 + 16 for the format chunk and
    // 8 for the data chunk's header make 36.
    u32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(uint16_t(channels));
    u32(uint32_t(rate));
    u32(uint32_t(rate * channels * 2));
    u16(uint16_t(channels * 2));
    u16(16);
    out.write("data", 4);
    u32(dataBytes);
    // Samples must lie between -1 and 1, as nothing is clamped here; 0.5 becomes 16383.5 and is
    // rounded to 16384.
    for (float f : samples) u16(uint16_t(int16_t(std::lround(f * 32767.0f))));
}

// Root mean square of one channel (0 left, 1 right) of interleaved stereo frames.
inline double Rms(std::span<const float> stereo, int channel) {
    double sum = 0;
    size_t n = 0;
    for (size_t i = size_t(channel); i < stereo.size(); i += 2, ++n) sum += double(stereo[i]) * stereo[i];
    // With no frames the result is 0 rather than a division by zero.
    return n ? std::sqrt(sum / double(n)) : 0.0;
}

}  // namespace fw::test
