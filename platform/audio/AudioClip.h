#pragma once
// Decoded sound: interleaved PCM, mono or stereo, 16-bit or float. A long file (music) is not held in
// memory: the clip keeps the file and its format, and the audio backend streams it while it plays.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace fw {

class AudioClip;
using AudioClipPtr = std::shared_ptr<const AudioClip>;

enum class SampleFormat { Int16 = 0, Float32 = 1 };

class AudioClip {
public:
    // Files longer than this stream from disk instead of being decoded whole.
    static constexpr double kStreamAboveSeconds = 10.0;

    // From samples in memory (interleaved frames of 1 or 2 channels). Null, with one error line,
    // when the layout is unusable.
    static AudioClipPtr FromSamples(std::string name, std::span<const float> samples, int channels, int sampleRate);
    static AudioClipPtr FromSamples(std::string name, std::span<const int16_t> samples, int channels,
                                    int sampleRate);
    // A clip of no samples: what a missing or unreadable sound plays as.
    static AudioClipPtr Silent(std::string name);
    // Decodes a WAV or Ogg Vorbis file (or opens it for streaming when long). Null, with one error
    // line naming the file, when it cannot be read.
    static AudioClipPtr LoadFile(const std::filesystem::path& file, std::string name);

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    int sampleRate() const { return sampleRate_; }
    int64_t frames() const { return frames_; }
    double length() const { return sampleRate_ > 0 ? double(frames_) / sampleRate_ : 0.0; }
    bool empty() const { return frames_ == 0; }
    SampleFormat format() const { return format_; }
    // Resident samples (empty for a streamed clip), interleaved.
    const std::vector<int16_t>& samples16() const { return pcm16_; }
    const std::vector<float>& samplesFloat() const { return pcmFloat_; }
    bool isStreamed() const { return !streamFile_.empty(); }
    const std::filesystem::path& streamFile() const { return streamFile_; }

    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

private:
    AudioClip(std::string name, int channels, int sampleRate);
    // An empty 16-bit clip of that layout, sized for the samples; null if the layout is unusable.
    static std::shared_ptr<AudioClip> Make(std::string name, size_t samples, int channels, int sampleRate);

    std::string name_;
    int channels_ = 1;                   // 1 mono, 2 stereo
    int sampleRate_ = 44100;             // frames per second
    int64_t frames_ = 0;                 // samples per channel
    SampleFormat format_ = SampleFormat::Int16;
    std::vector<int16_t> pcm16_;         // interleaved, when format_ is Int16
    std::vector<float> pcmFloat_;        // interleaved, when format_ is Float32
    std::filesystem::path streamFile_;   // set for streamed clips
};

}  // namespace fw
