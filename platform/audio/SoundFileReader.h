#pragma once
// A sound file opened for reading frames as floats in [-1, 1]: libsndfile (WAV, Ogg Vorbis) natively,
// stb_vorbis (Ogg Vorbis) on the web. Clips and their streams read through it, so both builds decode
// the same files into the same samples.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace fw {

class SoundFileReader {
public:
    virtual ~SoundFileReader() = default;

    // The platform's reader for the file; null with a reason in `error` when it cannot be read.
    static std::unique_ptr<SoundFileReader> Open(const std::filesystem::path& file, std::string& error);

    virtual int channels() const = 0;
    virtual int sampleRate() const = 0;
    virtual int64_t frames() const = 0;
    // Moves to a frame from the start; false when the file cannot seek there.
    virtual bool Seek(int64_t frame) = 0;
    // Reads up to `count` interleaved frames into `out`; returns the frames read (0 at the end).
    virtual int64_t Read(float* out, int64_t count) = 0;
};

}  // namespace fw
