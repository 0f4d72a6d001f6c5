/*
 * Turns one WAV of speech into an OGG that sits level with the other lines. The samples are
 * trimmed to the audible part, faded, scaled to the target loudness, then limited and encoded. The
 * order matters: the gain is measured on the trimmed and faded cut, and limiting follows because
 * that gain can lift peaks over the ceiling.
 */
#include "Voice.h"

#include <cmath>
#include <cstdio>
#include <filesystem>

#include "AudioFile.h"
#include "Dsp.h"
#include "Loudness.h"

namespace fw::audio {
namespace {

constexpr double kQuality = 0.2;
constexpr float kSilence = 0.004f;  // about -48 dBFS

}  // namespace

void FinishVoice(const std::string& inWav, const std::string& outOgg) {
    Buffer b = ReadAudio(inWav);
    // Trim the synthesiser's leading and trailing silence, keeping a few milliseconds of air.
    std::size_t first = 0, last = b.Frames();
    auto loud = [&](std::size_t i) {
        for (int ch = 0; ch < b.channels; ++ch) {
            if (std::fabs(b.At(i, ch)) > kSilence) return true;
        }
        return false;
    };
    while (first < last && !loud(first)) ++first;
    while (last > first && !loud(last - 1)) --last;
    // 20 ms before the first loud frame and four times that, 80 ms, after the last. At 48000 Hz
    // that is 960 and 3840 frames, held within the recording.
    auto pad = static_cast<std::size_t>(0.02 * b.rate);
    first = first > pad ? first - pad : 0;
    last = std::min(b.Frames(), last + pad * 4);
    Buffer cut(b.rate, b.channels, last - first);
    std::copy(b.samples.begin() + static_cast<std::ptrdiff_t>(first * static_cast<std::size_t>(b.channels)),
              b.samples.begin() + static_cast<std::ptrdiff_t>(last * static_cast<std::size_t>(b.channels)), cut.samples.begin());
    FadeEdges(cut, 0.005, 0.04);
    // The gap in decibels becomes a factor: a cut at -24 LUFS needs +6 dB, so about 2.0.
    cut.Scale(static_cast<float>(std::pow(10.0, (kVoiceLufs - IntegratedLoudness(cut)) / 20.0)));
    auto ceiling = static_cast<float>(std::pow(10.0, kVoicePeakDb / 20.0));
    SoftLimit(cut, ceiling * 0.7f, ceiling);
    std::filesystem::create_directories(std::filesystem::path(outOgg).parent_path());
    WriteOgg(outOgg, cut, kQuality);
    std::printf("%-34s %5.2f s  %6.1f LUFS  peak %6.2f dBFS\n", outOgg.c_str(), cut.Seconds(), IntegratedLoudness(cut),
                20.0 * std::log10(std::fmax(Peak(cut), 1e-9f)));
}

}  // namespace fw::audio
