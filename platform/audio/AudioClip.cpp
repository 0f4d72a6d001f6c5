/*
 * Builds clips from samples in memory, from a sound file, or empty as silence. Samples go through
 * Make, which checks the layout and sets the frame count; LoadFile does its own checks and either
 * decodes the file into pcm16_ or, for a long sound, keeps just its path for streaming. Failures
 * are logged and give a null clip.
 */
#include "platform/audio/AudioClip.h"

#include "platform/Log.h"
#include "platform/audio/ClipStream.h"
#include "platform/audio/SoundFileReader.h"

namespace fw {
namespace {

bool ValidLayout(const std::string& name, size_t samples, int channels, int sampleRate) {
    // The channel test comes first so that the remainder is never taken by zero. Five stereo
    // samples are refused, while an empty span passes with 0 frames.
    if ((channels != 1 && channels != 2) || sampleRate <= 0 || samples % size_t(channels) != 0) {
        Log::Error("Audio: clip \"" + name + "\" has an unusable layout (" + std::to_string(channels) +
                   " channels, " + std::to_string(sampleRate) + " Hz, " + std::to_string(samples) + " samples)");
        return false;
    }
    return true;
}

}  // namespace

AudioClip::AudioClip(std::string name, int channels, int sampleRate)
    : name_(std::move(name)), channels_(channels), sampleRate_(sampleRate) {}

std::shared_ptr<AudioClip> AudioClip::Make(std::string name, size_t samples, int channels, int sampleRate) {
    if (!ValidLayout(name, samples, channels, sampleRate)) return nullptr;
    std::shared_ptr<AudioClip> clip(new AudioClip(std::move(name), channels, sampleRate));
    // A frame is one sample per channel: 88200 stereo samples make 44100 frames.
    clip->frames_ = int64_t(samples / size_t(channels));
    return clip;
}

AudioClipPtr AudioClip::FromSamples(std::string name, std::span<const float> samples, int channels,
                                    int sampleRate) {
    auto clip = Make(std::move(name), samples.size(), channels, sampleRate);
    if (!clip) return nullptr;
    clip->format_ = SampleFormat::Float32;
    clip->pcmFloat_.assign(samples.begin(), samples.end());
    return clip;
}

AudioClipPtr AudioClip::FromSamples(std::string name, std::span<const int16_t> samples, int channels,
                                    int sampleRate) {
    auto clip = Make(std::move(name), samples.size(), channels, sampleRate);
    // Sets no format_, unlike the float overload, so the clip keeps the one it was constructed
    // with.
    if (clip) clip->pcm16_.assign(samples.begin(), samples.end());
    return clip;
}

AudioClipPtr AudioClip::Silent(std::string name) {
    // Bypasses Make, as there are no samples to check or count.
    return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), 1, 44100));
}

AudioClipPtr AudioClip::LoadFile(const std::filesystem::path& file, std::string name) {
    std::string error;
    auto reader = SoundFileReader::Open(file, error);
    if (!reader) {
        Log::Error("Audio: cannot read \"" + file.string() + "\": " + error);
        return nullptr;
    }
    const int channels = reader->channels();
    const int64_t frames = reader->frames();
    if (channels != 1 && channels != 2) {
        Log::Error("Audio: \"" + file.string() + "\" has " + std::to_string(channels) +
                   " channels; sounds must be mono or stereo");
        return nullptr;
    }
    std::shared_ptr<AudioClip> clip(new AudioClip(std::move(name), channels, reader->sampleRate()));
    clip->format_ = SampleFormat::Int16;
    clip->frames_ = frames;
    // Its facts are copied by now, so the reader is let go before ClipStream opens the same file.
    reader.reset();
    // Divides as double to keep fractions: 66150 frames at 44100 Hz are 1.5 seconds. A clip
    // exactly at the limit is still decoded whole.
    if (double(frames) / clip->sampleRate_ > kStreamAboveSeconds) {
        clip->streamFile_ = file;
        return clip;
    }
    ClipStream stream;
    if (!stream.Open(file, channels, 0)) {
        Log::Error("Audio: cannot read \"" + file.string() + "\"");
        return nullptr;
    }
    clip->pcm16_.reserve(size_t(frames) * size_t(channels));
    // An empty block ends the loading, whatever number of frames the reader announced.
    for (auto block = stream.Read(false); !block.empty(); block = stream.Read(false)) {
        clip->pcm16_.insert(clip->pcm16_.end(), block.begin(), block.end());
    }
    // Counted again from what was really decoded, so that frames_ matches pcm16_ even if the
    // announced length differs.
    clip->frames_ = int64_t(clip->pcm16_.size() / size_t(channels));
    return clip;
}

}  // namespace fw
