// The web's Ogg Vorbis reader (stb_vorbis) against the native one (libsndfile), on the game's own
// sounds: the browser must play the same samples the desktop plays.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <vector>

#include "TempFolder.h"
#include "platform/audio/SoundFileReader.h"
#include "platform/web/VorbisFileReader.h"

namespace fw {
namespace {

const std::filesystem::path kAssets = FW_ASSETS_DIR;

// A frame holds one sample per channel, so 4096 stereo frames need 8192 floats. The result is cut
// to what Read delivered, so asking past the end gives a shorter vector.
std::vector<float> ReadFrames(SoundFileReader& r, int64_t count) {
    std::vector<float> out(size_t(count) * size_t(r.channels()));
    const int64_t got = r.Read(out.data(), count);
    out.resize(size_t(got) * size_t(r.channels()));
    return out;
}

// The largest difference in 16-bit steps, as the clips store them.
int MaxStepDifference(const std::vector<float>& a, const std::vector<float>& b) {
    int worst = 0;
    // Only the common length is compared; a caller that cares about a missing tail must compare
    // the sizes too.
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
        // Clamping first makes overshoot count as full scale: 1.2 and 1.0 both become 32767. 0.5
        // becomes 16384 and 0.49998 becomes 16383, one step apart.
        const long x = std::lround(std::clamp(a[i], -1.0f, 1.0f) * 32767.0f);
        const long y = std::lround(std::clamp(b[i], -1.0f, 1.0f) * 32767.0f);
        worst = std::max(worst, int(std::labs(x - y)));
    }
    return worst;
}

std::vector<std::filesystem::path> OggFiles(const std::filesystem::path& dir) {
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir)) {
        if (e.is_regular_file() && e.path().extension() == ".ogg") files.push_back(e.path());
    }
    // Directory order is unspecified; sorting makes files.front() the same song on each run.
    std::sort(files.begin(), files.end());
    return files;
}

// ASSERT leaves only this function, so one file that fails to open does not keep the caller's loop
// from the others.
void ExpectSameSound(const std::filesystem::path& file, int64_t framesToCompare) {
    SCOPED_TRACE(file.string());
    std::string error;
    auto native = SoundFileReader::Open(file, error);
    ASSERT_TRUE(native) << error;
    auto web = VorbisFileReader::Open(file, error);
    ASSERT_TRUE(web) << error;
    EXPECT_EQ(web->channels(), native->channels());
    EXPECT_EQ(web->sampleRate(), native->sampleRate());
    EXPECT_EQ(web->frames(), native->frames());
    // A negative count means the whole sound, measured by the native reader and asked of both.
    const int64_t n = framesToCompare < 0 ? native->frames() : framesToCompare;
    auto a = ReadFrames(*native, n);
    auto b = ReadFrames(*web, n);
    EXPECT_EQ(b.size(), a.size());
    // Two decoders may round the same value to neighbouring steps, so a difference of one is
    // allowed.
    EXPECT_LE(MaxStepDifference(a, b), 1);
}

TEST(VorbisFileReader, EverySoundEffectDecodesAsNatively) {
    auto files = OggFiles(kAssets / "Sounds");
    // Without this, an empty folder would pass with nothing compared.
    ASSERT_GT(files.size(), 10u);
    for (const auto& f : files) ExpectSameSound(f, -1);
}

TEST(VorbisFileReader, MusicAndVoicesStartAsNatively) {
    // Their first five seconds: the music streams, and the rest is the same decoder at work.
    std::vector<std::filesystem::path> files = OggFiles(kAssets / "Music");
    auto voices = OggFiles(kAssets / "Opponents");
    files.insert(files.end(), voices.begin(), voices.end());
    ASSERT_FALSE(files.empty());
    for (const auto& f : files) ExpectSameSound(f, 5 * 44100);
}

TEST(VorbisFileReader, SeekingLandsOnTheSameFrameAsReadingThere) {
    // The stream of a looping song wraps by seeking to 0 and resumes a voice by seeking ahead.
    auto files = OggFiles(kAssets / "Music");
    ASSERT_FALSE(files.empty());
    std::string error;
    auto straight = VorbisFileReader::Open(files.front(), error);
    auto seeking = VorbisFileReader::Open(files.front(), error);
    ASSERT_TRUE(straight && seeking);
    const int64_t target = 3 * 44100 + 123;
    // Decoding up to the target and dropping the result leaves this reader at frame 132423, so its
    // next 4096 frames are the reference for the seek.
    ReadFrames(*straight, target);
    const auto expected = ReadFrames(*straight, 4096);
    ASSERT_TRUE(seeking->Seek(target));
    EXPECT_LE(MaxStepDifference(ReadFrames(*seeking, 4096), expected), 1);
    ASSERT_TRUE(seeking->Seek(0));
    auto again = VorbisFileReader::Open(files.front(), error);
    EXPECT_LE(MaxStepDifference(ReadFrames(*seeking, 4096), ReadFrames(*again, 4096)), 1);
    // A target beyond the length has to be reported as a failure.
    EXPECT_FALSE(seeking->Seek(seeking->frames() + 1));
}

TEST(VorbisFileReader, AnUnreadableFileIsRefusedWithAReason) {
    test::TempFolder dir;
    // The temporary stream closes at the end of this statement, so the text is written before Open
    // reads it.
    std::ofstream(dir.path() / "text.ogg") << "not a sound at all, just words";
    struct Case {
        const char* name;
        std::filesystem::path file;
        const char* reason;
    };
    for (const Case& c : {Case{"missing", dir.path() / "none.ogg", "cannot be opened"},
                          Case{"not Ogg", dir.path() / "text.ogg", "not an Ogg Vorbis file"}}) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(VorbisFileReader::Open(c.file, error));
        // Only part of the message is matched, so its other words may change.
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace fw
