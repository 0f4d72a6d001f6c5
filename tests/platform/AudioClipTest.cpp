// Clips: made from samples, read from files by resource path, cached, and silent when missing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "AudioTestClips.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/audio/AudioClip.h"

namespace fw {
namespace {

// Tests two ways to a clip: straight from samples with FromSamples, and from a file through
// Resources::LoadClip. The fixture makes a folder in the temporary directory, points the resources
// at it and deletes it afterwards. The file tests write there, load by path and read back the
// layout, the samples and the log. A load that fails has to give an empty clip that can still be
// played.
class AudioClipFiles : public ::testing::Test {
protected:
    AudioClipFiles() {
        dir = std::filesystem::temp_directory_path() / ("fw-audio-clips-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir / "Sounds");
        resources.SetRoot(dir);
    }
    ~AudioClipFiles() override { std::filesystem::remove_all(dir); }

    std::filesystem::path dir;
    Resources resources;
};

TEST(AudioClip, FromSamplesKeepsTheLayout) {
    auto mono = test::SineSamples(0.5, 440, 22050);
    AudioClipPtr a = AudioClip::FromSamples("a", std::span<const float>(mono), 1, 22050);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->frames(), 11025);
    EXPECT_DOUBLE_EQ(a->length(), 0.5);
    EXPECT_EQ(a->format(), SampleFormat::Float32);
    std::vector<int16_t> stereo(2 * 4410, 1000);
    AudioClipPtr b = AudioClip::FromSamples("b", std::span<const int16_t>(stereo), 2, 44100);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->channels(), 2);
    // A frame is one sample for each channel, so 8820 values in two channels are 4410 frames.
    EXPECT_EQ(b->frames(), 4410);
    EXPECT_EQ(b->format(), SampleFormat::Int16);
}

TEST(AudioClip, AnUnusableLayoutIsRefusedWithAReason) {
    struct Case {
        const char* name;
        size_t samples;
        int channels, rate;
    };
    // Each case breaks one rule. Twelve samples divide evenly by six channels, so there the
    // channel count alone is at fault, while 11 samples leave the last stereo frame half filled.
    for (const Case& c : {Case{"six channels", 12, 6, 44100}, Case{"no rate", 10, 1, 0},
                          Case{"half a stereo frame", 11, 2, 44100}}) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        std::vector<float> s(c.samples, 0.0f);
        EXPECT_FALSE(AudioClip::FromSamples(c.name, std::span<const float>(s), c.channels, c.rate));
        EXPECT_EQ(log.Count(LogLevel::Error, "unusable layout"), 1);
    }
}

TEST_F(AudioClipFiles, AWavFileLoadsByPathWithoutItsEndingAndIsShared) {
    auto samples = test::SineSamples(0.25, 440, 16000);
    test::WriteWav(dir / "Sounds/thump SMALL.wav", samples, 1, 16000);
    AudioClipPtr clip = resources.LoadClip("Sounds/thump SMALL");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name(), "Sounds/thump SMALL");
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_EQ(clip->sampleRate(), 16000);
    EXPECT_EQ(clip->frames(), 4000);
    EXPECT_FALSE(clip->isStreamed());
    ASSERT_EQ(clip->samples16().size(), 4000u);
    for (size_t i : {size_t(0), size_t(10), size_t(1234)}) {
        // Samples are held as 16-bit integers, so the floats are scaled by 32767 and may be off by
        // a rounding step.
        EXPECT_NEAR(clip->samples16()[i], samples[i] * 32767.0f, 1.5) << "sample " << i;
    }
    EXPECT_EQ(resources.LoadClip("Sounds/thump SMALL"), clip);
    EXPECT_EQ(resources.LoadClip("Sounds/thump SMALL.wav")->frames(), 4000) << "the full name works too";
}

// A missing file gives an empty clip, not a null pointer, so a caller can play it without a check.
// The same empty clip is handed out the second time, and the error is not logged again.
TEST_F(AudioClipFiles, AMissingClipIsReportedOnceAndPlaysAsSilence) {
    LogCapture log;
    AudioClipPtr a = resources.LoadClip("Sounds/nothing here");
    AudioClipPtr b = resources.LoadClip("Sounds/nothing here");
    ASSERT_TRUE(a);
    EXPECT_EQ(a, b);
    EXPECT_TRUE(a->empty());
    EXPECT_EQ(a->name(), "Sounds/nothing here");
    EXPECT_EQ(log.Count(LogLevel::Error, "Sounds/nothing here"), 1);
}

// A cut-off Ogg file makes the sound library leak inside libvorbis; tests/lsan.supp keeps that from
// failing the sanitizer build (the game's own handling is what is tested here).
TEST_F(AudioClipFiles, ABrokenOrCutOffFileSaysWhichOnceAndPlaysAsSilence) {
    std::ifstream whole(std::filesystem::path(FW_ASSETS_DIR) / "Sounds/thump SMALL.ogg", std::ios::binary);
    std::string cut(3000, '\0');
    whole.read(cut.data(), std::streamsize(cut.size()));
    // With fewer than 3000 bytes the cut case would not be the real beginning of an Ogg file, so
    // the test stops here.
    ASSERT_EQ(whole.gcount(), 3000);
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {{"broken", "this is not an ogg file"}, {"cut", cut}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = std::string(c.name) + ".ogg";
        // The stream is a temporary that closes at the end of this statement, so the bytes are in
        // the file before the load.
        std::ofstream(dir / "Sounds" / file, std::ios::binary).write(c.bytes.data(), std::streamsize(c.bytes.size()));
        LogCapture log;
        AudioClipPtr clip = resources.LoadClip("Sounds/" + std::string(c.name));
        ASSERT_TRUE(clip);
        EXPECT_TRUE(clip->empty());
        EXPECT_EQ(log.Count(LogLevel::Error, file), 1);
        resources.LoadClip("Sounds/" + std::string(c.name));
        EXPECT_EQ(log.Count(LogLevel::Error, file), 1) << "told once";
    }
}

TEST_F(AudioClipFiles, APathOutsideTheAssetFolderIsNotRead) {
    auto samples = test::SineSamples(0.1, 440, 16000);
    // The file really exists just above the root, so an empty clip means the path was refused, not
    // that nothing was there. It is tried once by climbing with two dots and once by its full
    // path.
    test::WriteWav(dir.parent_path() / "outside.wav", samples, 1, 16000);
    LogCapture log;
    EXPECT_TRUE(resources.LoadClip("../outside")->empty());
    EXPECT_TRUE(resources.LoadClip((dir.parent_path() / "outside").string())->empty());
    // The fixture deletes its own folder only, so this file is removed by hand. The checks above
    // are non-fatal, so this line is reached even when they fail.
    std::filesystem::remove(dir.parent_path() / "outside.wav");
}

}  // namespace
}  // namespace fw
