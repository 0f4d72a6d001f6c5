// The native sound file reader: libsndfile.
#include <sndfile.h>

#include "platform/audio/SoundFileReader.h"

namespace fw {
namespace {

// Owns the open handle and closes it on destruction; copying is deleted because two readers would
// close the same handle twice.
class SndFileReader final : public SoundFileReader {
public:
    SndFileReader(SNDFILE* file, const SF_INFO& info) : file_(file), info_(info) {}
    ~SndFileReader() override { sf_close(file_); }
    SndFileReader(const SndFileReader&) = delete;
    SndFileReader& operator=(const SndFileReader&) = delete;

    int channels() const override { return info_.channels; }
    int sampleRate() const override { return info_.samplerate; }
    int64_t frames() const override { return info_.frames; }
    bool Seek(int64_t frame) override { return sf_seek(file_, frame, SEEK_SET) >= 0; }
    // Counts whole frames, so `out` needs room for count times channels() floats: 1024 stereo
    // frames fill 2048.
    int64_t Read(float* out, int64_t count) override { return sf_readf_float(file_, out, count); }

private:
    SNDFILE* file_;
    SF_INFO info_;
};

}  // namespace

std::unique_ptr<SoundFileReader> SoundFileReader::Open(const std::filesystem::path& file, std::string& error) {
    // libsndfile wants the format field zero before it opens a file to read; sf_open then fills in
    // the rate, channels and length.
    SF_INFO info{};
    SNDFILE* sf = sf_open(file.c_str(), SFM_READ, &info);
    if (!sf) {
        // A failed open leaves no handle to ask, and null fetches the error of that last open.
        error = sf_strerror(nullptr);
        return nullptr;
    }
    return std::make_unique<SndFileReader>(sf, info);
}

}  // namespace fw
