#include "platform/audio/ClipStream.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>

namespace fw {

ClipStream::~ClipStream() { Close(); }

bool ClipStream::Open(const std::filesystem::path& file, int channels, int64_t startFrame) {
    Close();
    SF_INFO info{};
    file_ = sf_open(file.c_str(), SFM_READ, &info);
    if (!file_) return false;
    if (info.channels != channels) {
        Close();
        return false;
    }
    channels_ = channels;
    raw_.resize(size_t(kBlockFrames) * size_t(channels));
    out_.resize(raw_.size());
    if (startFrame > 0 && startFrame < info.frames) sf_seek(file_, startFrame, SEEK_SET);
    return true;
}

void ClipStream::Close() {
    if (file_) sf_close(file_);
    file_ = nullptr;
}

std::span<const int16_t> ClipStream::Read(bool loop) {
    if (!file_) return {};
    sf_count_t got = 0;
    // One wrap at most: a file that reads nothing even from its start is over.
    for (int attempt = 0; attempt < 2 && got < kBlockFrames; ++attempt) {
        got += sf_readf_float(file_, raw_.data() + got * channels_, kBlockFrames - got);
        if (got < kBlockFrames && loop) {
            sf_seek(file_, 0, SEEK_SET);
        } else {
            break;
        }
    }
    const size_t n = size_t(got) * size_t(channels_);
    for (size_t i = 0; i < n; ++i) out_[i] = int16_t(std::lround(std::clamp(raw_[i], -1.0f, 1.0f) * 32767.0f));
    return {out_.data(), n};
}

}  // namespace fw
