/*
 * Turns a sound file into 16-bit blocks, reading floats into one buffer and converting them into
 * another. Open must succeed before Read gives anything, and a returned block lasts only until the
 * next Read or Open.
 */
#include "platform/audio/ClipStream.h"

#include <algorithm>
#include <cmath>

namespace fw {

ClipStream::~ClipStream() { Close(); }

bool ClipStream::Open(const std::filesystem::path& file, int channels, int64_t startFrame) {
    Close();
    std::string error;
    file_ = SoundFileReader::Open(file, error);
    if (!file_) return false;
    // The caller's buffer format follows the clip's channel count, so a file that disagrees is
    // refused.
    if (file_->channels() != channels) {
        Close();
        return false;
    }
    channels_ = channels;
    raw_.resize(size_t(kBlockFrames) * size_t(channels));
    out_.resize(raw_.size());
    if (startFrame > 0 && startFrame < file_->frames()) file_->Seek(startFrame);
    return true;
}

void ClipStream::Close() { file_.reset(); }

std::span<const int16_t> ClipStream::Read(bool loop) {
    if (!file_) return {};
    int64_t got = 0;
    // One wrap at most: a file that reads nothing even from its start is over.
    for (int attempt = 0; attempt < 2 && got < kBlockFrames; ++attempt) {
        // Looping with 3000 frames left, the first pass reads 3000 and the second appends 5192
        // from the start, filling the 8192 without a gap.
        got += file_->Read(raw_.data() + got * channels_, kBlockFrames - got);
        if (got < kBlockFrames && loop) {
            file_->Seek(0);
        } else {
            break;
        }
    }
    const size_t n = size_t(got) * size_t(channels_);
    for (size_t i = 0; i < n; ++i) out_[i] = int16_t(std::lround(std::clamp(raw_[i], -1.0f, 1.0f) * 32767.0f));
    return {out_.data(), n};
}

}  // namespace fw
