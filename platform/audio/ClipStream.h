#pragma once
// Reads a streamed clip's file block by block as 16-bit frames, wrapping round for a loop.
// Its buffers are made once when it opens, so filling never allocates.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <vector>

#include "platform/audio/SoundFileReader.h"

namespace fw {

class ClipStream {
public:
    static constexpr int kBlockFrames = 8192;

    ClipStream() = default;
    ~ClipStream();
    ClipStream(const ClipStream&) = delete;
    ClipStream& operator=(const ClipStream&) = delete;

    // Opens the file and seeks to a frame. False (and closed) when it cannot be read.
    bool Open(const std::filesystem::path& file, int channels, int64_t startFrame);
    void Close();
    bool isOpen() const { return file_ != nullptr; }
    // The next block of interleaved frames (empty at the end of a clip that does not loop).
    std::span<const int16_t> Read(bool loop);

private:
    std::unique_ptr<SoundFileReader> file_;
    int channels_ = 1;
    std::vector<float> raw_;
    std::vector<int16_t> out_;
};

}  // namespace fw
