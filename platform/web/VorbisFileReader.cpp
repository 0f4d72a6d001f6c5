/*
 * Opens an Ogg Vorbis file with stb_vorbis and wraps the decoder in a SoundFileReader, or turns
 * stb's error code into a readable reason. The reader owns the decoder from then on and closes it
 * when destroyed. Length, seek position and read counts are all in frames, one sample for each
 * channel.
 */
#include "platform/web/VorbisFileReader.h"

#include <algorithm>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace fw {
namespace {

std::string VorbisError(int code) {
    switch (code) {
        case VORBIS_file_open_failure: return "the file cannot be opened";
        case VORBIS_outofmem: return "out of memory";
        case VORBIS_unexpected_eof: return "the file ends early";
        case VORBIS_missing_capture_pattern:
        case VORBIS_invalid_first_page: return "not an Ogg Vorbis file";
        default: return "damaged Ogg Vorbis data (stb_vorbis error " + std::to_string(code) + ")";
    }
}

class StbVorbisReader final : public SoundFileReader {
public:
    // Takes over v, which must be an open decoder. Channels, rate and length are asked once here,
    // so the getters and the bounds check in Seek don't go back to stb.
    explicit StbVorbisReader(stb_vorbis* v) : v_(v) {
        const stb_vorbis_info info = stb_vorbis_get_info(v_);
        channels_ = info.channels;
        rate_ = int(info.sample_rate);
        frames_ = int64_t(stb_vorbis_stream_length_in_samples(v_));
    }
    ~StbVorbisReader() override { stb_vorbis_close(v_); }
    // A copy would hold the same decoder and close it a second time.
    StbVorbisReader(const StbVorbisReader&) = delete;
    StbVorbisReader& operator=(const StbVorbisReader&) = delete;

    int channels() const override { return channels_; }
    int sampleRate() const override { return rate_; }
    int64_t frames() const override { return frames_; }
    bool Seek(int64_t frame) override {
        // The range check comes before the cast to unsigned, where a frame of -1 would become a
        // huge position. A frame equal to the length passes.
        if (frame < 0 || frame > frames_) return false;
        if (frame == 0) return stb_vorbis_seek_start(v_) != 0;
        return stb_vorbis_seek(v_, unsigned(frame)) != 0;
    }
    int64_t Read(float* out, int64_t count) override {
        int64_t got = 0;
        // stb_vorbis hands out at most one packet per call; gather until the request is met.
        while (got < count) {
            // Bounds one request to 1048576 frames, so that the product with the channel count
            // stays within int: in stereo that is 2097152 floats.
            const int want = int(std::min<int64_t>(count - got, 1 << 20));
            // The buffer size is given in floats but the result counts frames, hence the offset of
            // got * channels_: after 100 stereo frames, writing goes on at out + 200.
            const int n = stb_vorbis_get_samples_float_interleaved(v_, channels_, out + got * channels_,
                                                                   want * channels_);
            // Nothing more was decoded, so the caller gets fewer frames than it asked for, or 0.
            if (n <= 0) break;
            got += n;
        }
        return got;
    }

private:
    stb_vorbis* v_;
    int channels_ = 1;
    int rate_ = 44100;
    int64_t frames_ = 0;
};

}  // namespace

std::unique_ptr<SoundFileReader> VorbisFileReader::Open(const std::filesystem::path& file, std::string& error) {
    int code = 0;
    stb_vorbis* v = stb_vorbis_open_filename(file.c_str(), &code, nullptr);
    if (!v) {
        error = VorbisError(code);
        return nullptr;
    }
    return std::make_unique<StbVorbisReader>(v);
}

}  // namespace fw
