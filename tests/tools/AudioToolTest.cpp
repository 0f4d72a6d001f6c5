// The sound generator's measures and building blocks: the loudness meter against known signals, loop
// folding and the looped room, the plucked string's tuning, the score reader and the encoder.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <stdexcept>
#include <string>

#include "tools/audio/AudioFile.h"
#include "tools/audio/Dsp.h"
#include "tools/audio/Instruments.h"
#include "tools/audio/Loudness.h"
#include "tools/audio/Rng.h"
#include "tools/audio/Score.h"

namespace {

using fw::audio::Buffer;
namespace fs = std::filesystem;

Buffer Sine(int rate, int channels, double freq, double amplitude, double seconds) {
    Buffer b(rate, channels, static_cast<std::size_t>(seconds * rate));
    for (std::size_t i = 0; i < b.Frames(); ++i) {
        auto v = static_cast<float>(amplitude * std::sin(2 * std::numbers::pi * freq * static_cast<double>(i) / rate));
        for (int ch = 0; ch < channels; ++ch) b.At(i, ch) = v;
    }
    return b;
}

// A full-scale 997 Hz sine in one channel reads -3.01 LUFS by definition of the scale.
TEST(Loudness, ReadsTheReferenceToneAtEveryRate) {
    for (int rate : {22050, 32000, 44100, 48000}) {
        EXPECT_NEAR(fw::audio::IntegratedLoudness(Sine(rate, 1, 997, 1.0, 5)), -3.01, 0.1) << rate;
        EXPECT_NEAR(fw::audio::IntegratedLoudness(Sine(rate, 1, 997, 0.1, 5)), -23.01, 0.1) << rate;
        // Two channels carry twice the power.
        EXPECT_NEAR(fw::audio::IntegratedLoudness(Sine(rate, 2, 997, 0.1, 5)), -20.0, 0.1) << rate;
    }
}

TEST(Loudness, WeighsLowNotesLessAndIgnoresSilence) {
    const int rate = 32000;
    EXPECT_LT(fw::audio::IntegratedLoudness(Sine(rate, 1, 40, 0.1, 5)), -23.01 - 0.5);
    EXPECT_GT(fw::audio::IntegratedLoudness(Sine(rate, 1, 4000, 0.1, 5)), -23.01 + 2.0);
    // Pauses do not pull the reading down: the gates leave them out.
    Buffer tone = Sine(rate, 1, 997, 0.1, 5);
    Buffer withPause = tone;
    withPause.samples.resize(withPause.samples.size() * 3, 0.0f);
    EXPECT_NEAR(fw::audio::IntegratedLoudness(withPause), fw::audio::IntegratedLoudness(tone), 0.3);
    EXPECT_TRUE(std::isinf(fw::audio::IntegratedLoudness(Buffer(rate, 1, rate))));
}

// A note struck just before the loop point rings on at the start once folded, exactly as if the
// loop had been played twice in a row.
TEST(LoopFolding, ANoteRingingOverTheEndContinuesAtTheStart) {
    const int rate = 8000;
    const std::size_t loop = 4000;
    Buffer b(rate, 1, loop + 2000);
    for (std::size_t i = 3800; i < b.Frames(); ++i) {
        double t = static_cast<double>(i - 3800) / rate;
        b.At(i, 0) = static_cast<float>(0.5 * std::sin(2 * std::numbers::pi * 220 * t) * std::exp(-t * 4));
    }
    Buffer unfolded = b;
    fw::audio::FoldLoop(b, loop);
    ASSERT_EQ(b.Frames(), loop);
    EXPECT_FLOAT_EQ(b.At(0, 0), unfolded.At(loop, 0));
    EXPECT_FLOAT_EQ(b.At(1999, 0), unfolded.At(loop + 1999, 0));
    EXPECT_NEAR(fw::audio::SeamStep(b), std::fabs(unfolded.At(loop, 0) - unfolded.At(loop - 1, 0)), 1e-6);
}

TEST(LoopFolding, ACrossfadedNoiseLoopHasNoStepAtItsSeam) {
    const int rate = 8000;
    fw::audio::Rng rng(5);
    Buffer b(rate, 2, 12000);
    float lp[2] = {0, 0};
    for (std::size_t i = 0; i < b.Frames(); ++i) {
        for (int ch = 0; ch < 2; ++ch) b.At(i, ch) = lp[ch] += 0.05f * (rng.Noise() - lp[ch]);
    }
    float before = std::fabs(b.At(8000, 0) - b.At(7999, 0));
    fw::audio::CrossfadeLoop(b, 8000, 2000);
    ASSERT_EQ(b.Frames(), 8000u);
    EXPECT_NEAR(fw::audio::SeamStep(b), std::max(before, std::fabs(b.At(0, 1) - b.At(7999, 1))), 0.01f);
    EXPECT_LE(fw::audio::SeamStep(b), fw::audio::LargestStep(b));
}

// The room of a loop is run as if the loop had already played once: a click near the end leaves
// its echo at the start, and the seam stays as smooth as the rest.
TEST(LoopFolding, TheRoomOfALoopWrapsItsTailIntoTheStart) {
    const int rate = 16000;
    Buffer b(rate, 1, rate);
    for (std::size_t i = 15000; i < 15040; ++i) b.At(i, 0) = static_cast<float>(std::sin(std::numbers::pi * static_cast<double>(i - 15000) / 40.0));
    Buffer once = b;
    fw::audio::ApplyRoom(b, 0.5, 1.0, 0.4, true);
    fw::audio::ApplyRoom(once, 0.5, 1.0, 0.4, false);
    double startEnergy = 0, onceStartEnergy = 0;
    for (std::size_t i = 0; i < 2000; ++i) {
        startEnergy += b.At(i, 0) * b.At(i, 0);
        onceStartEnergy += once.At(i, 0) * once.At(i, 0);
    }
    EXPECT_GT(startEnergy, 1e-4);
    EXPECT_EQ(onceStartEnergy, 0.0);
    EXPECT_LE(fw::audio::SeamStep(b), fw::audio::LargestStep(b) * 0.5f);
}

TEST(SoftLimit, KeepsQuietSamplesAndCapsLoudOnes) {
    Buffer b(8000, 1, 4);
    b.samples = {0.3f, -0.59f, 1.7f, -40.0f};
    fw::audio::SoftLimit(b, 0.6f, 0.93f);
    EXPECT_FLOAT_EQ(b.samples[0], 0.3f);
    EXPECT_FLOAT_EQ(b.samples[1], -0.59f);
    EXPECT_GT(b.samples[2], 0.6f);
    EXPECT_LT(b.samples[2], 0.93f);
    EXPECT_LT(b.samples[3], -0.6f);
    EXPECT_GE(b.samples[3], -0.93f);
}

// The plucked string plays in tune at any pitch: its period is measured by autocorrelation.
TEST(Instruments, APluckedStringIsInTune) {
    const int rate = 32000;
    fw::audio::Instruments band(rate, 3);
    fw::audio::ScoreVoice string{"s", "pluck", {{"tone", 0.5}, {"decay", 2.0}}};
    for (int midi : {40, 57, 69, 81, 88}) {
        double freq = 440.0 * std::pow(2.0, (midi - 69) / 12.0);
        auto note = band.Render(string, midi, 1.0, 1.0);
        std::size_t from = rate / 5, span = rate / 5;  // after the pluck's noise has settled
        auto corr = [&](std::size_t lag) {
            double sum = 0;
            for (std::size_t i = from; i < from + span; ++i) sum += note[i] * note[i + lag];
            return sum;
        };
        // The best whole lag near the expected period, refined by a parabola through its neighbours.
        double expected = rate / freq;
        auto k = static_cast<std::size_t>(expected * 0.97);
        for (auto lag = k; lag <= static_cast<std::size_t>(expected * 1.03) + 1; ++lag) {
            if (corr(lag) > corr(k)) k = lag;
        }
        double a = corr(k - 1), c0 = corr(k), c = corr(k + 1);
        double best = static_cast<double>(k) + 0.5 * (a - c) / (a - 2 * c0 + c);
        EXPECT_NEAR(best / expected, 1.0, 0.004) << "midi " << midi;
    }
}

TEST(Score, ReadsChordsPatternsAndMelodies) {
    const char* text = R"(
tempo 120
meter 3
bars 2
output a b
voice h pluck gain=0.5 pan=-0.25
voice d drum
chords C . . | Am . .   # a comment
pattern h 4 1 : 0 1 2
pattern d 0 3/2 : x o
melody h bars=2-2 : f#5 1 r 1/2 bb4 3/2
)";
    auto sc = fw::audio::ParseScore(text, "t.score");
    EXPECT_DOUBLE_EQ(sc.Seconds(), 3.0);
    ASSERT_EQ(sc.outputs.size(), 2u);
    EXPECT_DOUBLE_EQ(sc.Voice("h")->Param("pan", 0), -0.25);
    std::vector<int> arp, melody;
    int drums = 0;
    for (const auto& n : sc.notes) {
        if (n.voice == "d") ++drums;
        else if (n.beat < 3 || n.beats == 1.0) arp.push_back(n.midi);
    }
    // C4 E4 G4, then A4 C5 E5 (the chord's tones above its root in octave 4), then the melody.
    EXPECT_EQ(drums, 4);
    ASSERT_GE(arp.size(), 6u);
    EXPECT_EQ(std::vector<int>(arp.begin(), arp.begin() + 6), (std::vector<int>{60, 64, 67, 69, 72, 76}));
    bool sawSharp = false, sawFlat = false;
    for (const auto& n : sc.notes) {
        sawSharp = sawSharp || (n.midi == 78 && n.beat == 3);
        sawFlat = sawFlat || (n.midi == 70 && n.beat == 4.5 && n.beats == 1.5);
    }
    EXPECT_TRUE(sawSharp);
    EXPECT_TRUE(sawFlat);
}

TEST(Score, NamesTheFileAndLineOfAMistake) {
    const std::string head = "tempo 100\nmeter 4\nbars 1\noutput x\nvoice h pluck\n";
    struct Case {
        std::string body;
        std::string message;
    };
    const Case cases[] = {
        {"chords C . . . | Hm . . . |\n", "t.score:6: unknown chord Hm"},
        {"chords C . . |\n", "t.score:6: a bar of chords has 3 beats"},
        {"chords C . . .\npattern q 4 1 : 0\n", "t.score:7: unknown voice q"},
        {"chords C . . .\nmelody h : c5 1 d5\n", "t.score:7: melody tokens come in pairs"},
        {"chords C . . .\nmelody h : h5 1\n", "t.score:7: bad note h5"},
        {"chords C . . .\nvoice k tuba\n", "t.score:7: unknown voice kind tuba"},
        {"chords C . . .\ntempo fast\n", "t.score:7: tempo needs one number"},
        {"chords C . . .\nwobble 3\n", "t.score:7: unknown line wobble"},
        {"chords C . . .\npattern h 4 0 : 0\n", "t.score:7: pattern VOICE OCTAVE STEP"},
    };
    for (const Case& c : cases) {
        try {
            fw::audio::ParseScore(head + c.body, "t.score");
            ADD_FAILURE() << "accepted: " << c.body;
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
        }
    }
}

class OggFiles : public ::testing::Test {
protected:
    // Each case runs in its own process, possibly at once: the case's name keeps their folders apart.
    fs::path dir = fs::temp_directory_path() /
                   (std::string("fw_ogg_test_") + ::testing::UnitTest::GetInstance()->current_test_info()->name() + "_" +
                    std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    void SetUp() override { fs::create_directories(dir); }
    void TearDown() override { fs::remove_all(dir); }
};

// A loop must come back exactly as long as it was written, and the same sound gives the same bytes.
TEST_F(OggFiles, KeepTheExactLengthAndRepeatByteForByte) {
    Buffer b = Sine(32000, 2, 440, 0.5, 1.2345);
    auto path = (dir / "a.ogg").string();
    fw::audio::WriteOgg(path, b, 0.2);
    Buffer back = fw::audio::ReadAudio(path);
    EXPECT_EQ(back.Frames(), b.Frames());
    EXPECT_EQ(back.channels, 2);
    EXPECT_EQ(back.rate, 32000);
    EXPECT_NEAR(fw::audio::Peak(back), 0.5f, 0.05f);
    auto bytes = [&] {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    std::string first = bytes();
    fw::audio::WriteOgg(path, b, 0.2);
    EXPECT_EQ(bytes(), first);
}

TEST_F(OggFiles, RefuseAClippedBufferAndReportAMissingFile) {
    Buffer b(22050, 1, 100);
    b.samples[50] = 1.2f;
    EXPECT_THROW(fw::audio::WriteOgg((dir / "loud.ogg").string(), b, 0.2), std::runtime_error);
    EXPECT_FALSE(fs::exists(dir / "loud.ogg"));
    try {
        fw::audio::ReadAudio((dir / "none.wav").string());
        ADD_FAILURE() << "read a missing file";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("none.wav"), std::string::npos);
    }
}

}  // namespace
