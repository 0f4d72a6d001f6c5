// What the speakers would get, rendered through OpenAL Soft's loopback device: roll-off, flat sounds,
// silence, left and right, and a clip streamed from its file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <vector>

#include "AudioTestClips.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"

namespace fw {
namespace {

// Measures rendered sound instead of player state. A test places a tone, steps the engine so that
// the change reaches the output, then pulls samples from the loopback device and takes their level
// in each ear. The engine's clock and the rendered sound advance separately: a step renders
// nothing, and a render does not move the engine. Most checks compare two renders as a ratio or
// ask for exact silence, so the absolute output level matters little.
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kRate = 48000;
constexpr int kSettle = 2048;   // frames let through before measuring: gains glide in at a start
constexpr int kMeasure = 4800;  // 0.1 s

// Holds the RMS level of each ear. The sum is zero when both are silent, and the ratio of two sums
// gives the relative loudness of two renders.
struct Loudness {
    double left = 0, right = 0;
    double both() const { return left + right; }
};

class AudioLoopbackTest : public ::testing::Test {
protected:
    AudioLoopbackTest() {
        AudioOptions o;
        o.output = AudioOutput::Loopback;
        o.loopbackSampleRate = kRate;
        audio = engine.AddSystem(std::make_unique<AudioSystem>(o));
        listener = engine.CreateGameObject("Camera");
        listener->AddComponent<AudioListener>();
    }
    // Fatal assertions need a function that returns void, so the constructor cannot hold this one.
    // With no loopback device the test stops here and its body does not run.
    void SetUp() override { ASSERT_EQ(audio->output(), AudioOutput::Loopback) << "OpenAL Soft loopback missing"; }

    // Sets up a player but leaves starting it to the caller. The clip is made at the output rate,
    // and its default 2 s outlast the few renders a test takes from it.
    AudioSource* Tone(const Vector3& at, bool spatial, double seconds = 2.0) {
        GameObject* g = engine.CreateGameObject("Tone");
        g->transform().SetPosition(at);
        auto* s = g->AddComponent<AudioSource>();
        s->SetClip(test::SineClip("tone", seconds, kRate));
        s->SetSpatial(spatial);
        return s;
    }
    Loudness Render(int frames = kMeasure) {
        // Left and right samples are interleaved, so each frame takes two floats: (2048 + 4800) *
        // 2 = 13696. The first 2048 frames are rendered but left out of the measurement. With the
        // default length, each call moves the sound on by about 0.14 s.
        std::vector<float> buf(size_t(kSettle + frames) * 2);
        EXPECT_TRUE(audio->RenderLoopback(buf));
        std::span<const float> measured(buf.data() + size_t(kSettle) * 2, size_t(frames) * 2);
        return {test::Rms(measured, 0), test::Rms(measured, 1)};
    }
    // Plays one tone set up by the caller and measures it.
    Loudness PlayAndMeasure(const std::function<void(AudioSource&)>& setup, const Vector3& at, bool spatial) {
        AudioSource* s = Tone(at, spatial);
        setup(*s);
        s->Play();
        engine.Step(kFrame);
        Loudness l = Render();
        engine.Destroy(&s->gameObject());
        // The destroyed tone is silenced in this step, and the samples after it are rendered and
        // thrown away so that no tail of it reaches the next measurement. This lets one test
        // measure several tones in turn.
        engine.Step(kFrame);
        std::vector<float> drain(size_t(kSettle) * 2);
        audio->RenderLoopback(drain);
        return l;
    }

    // The engine owns the audio system and the objects; the two pointers below are borrowed and
    // valid as long as it lives.
    Engine engine;
    AudioSystem* audio = nullptr;
    GameObject* listener = nullptr;
};

TEST_F(AudioLoopbackTest, FartherSoundsAreQuieterByTheirRollOff) {
    struct Case {
        AudioRolloff mode;
        float minDistance, maxDistance, nearAt, farAt;
    };
    // The listener stays at the origin, so a tone's z is its distance. In the first linear case
    // the gain falls in a straight line from distance 1 to 9, so 5 is halfway and the far tone
    // should be half as loud as the near one.
    for (const Case& c : {Case{AudioRolloff::Inverse, 1, 500, 2, 8}, Case{AudioRolloff::Inverse, 4, 500, 2, 16},
                          Case{AudioRolloff::Linear, 1, 9, 1, 5}, Case{AudioRolloff::Linear, 2, 12, 4, 10}}) {
        SCOPED_TRACE(testing::Message() << "rolloff " << int(c.mode) << " min " << c.minDistance << " max "
                                        << c.maxDistance << " near " << c.nearAt << " far " << c.farAt);
        auto setup = [&](AudioSource& s) {
            s.SetRolloffMode(c.mode);
            s.SetMinDistance(c.minDistance);
            s.SetMaxDistance(c.maxDistance);
        };
        Loudness near = PlayAndMeasure(setup, {0, 0, c.nearAt}, true);
        Loudness far = PlayAndMeasure(setup, {0, 0, c.farAt}, true);
        ASSERT_GT(near.both(), 0.01);
        // The ratio of the two renders is compared, not a level, so the tone's own strength
        // cancels out. The slack is one percent of the expected ratio.
        const float expected = RolloffGain(c.mode, c.minDistance, c.maxDistance, c.farAt) /
                               RolloffGain(c.mode, c.minDistance, c.maxDistance, c.nearAt);
        EXPECT_NEAR(far.both() / near.both(), expected, 0.01 * expected);
    }
}

TEST_F(AudioLoopbackTest, BeyondMaxDistanceLinearIsSilentAndInverseHolds) {
    auto linear = [](AudioSource& s) {
        s.SetRolloffMode(AudioRolloff::Linear);
        s.SetMaxDistance(10);
    };
    EXPECT_LT(PlayAndMeasure(linear, {0, 0, 12}, true).both(), 1e-4);
    // No mode is set here, so this also depends on inverse being a new player's default.
    auto inverse = [](AudioSource& s) { s.SetMaxDistance(10); };
    Loudness at = PlayAndMeasure(inverse, {0, 0, 10}, true);
    Loudness beyond = PlayAndMeasure(inverse, {0, 0, 40}, true);
    EXPECT_NEAR(beyond.both() / at.both(), 1.0, 0.02);
}

TEST_F(AudioLoopbackTest, FlatSoundsIgnoreDistance) {
    auto none = [](AudioSource&) {};
    Loudness near = PlayAndMeasure(none, {0, 0, 1}, false);
    // This place is both far away and off to the right, so distance or direction wrongly applied
    // to a flat sound would show.
    Loudness far = PlayAndMeasure(none, {40, 0, 300}, false);
    ASSERT_GT(near.both(), 0.01);
    EXPECT_NEAR(far.both() / near.both(), 1.0, 0.01);
    EXPECT_NEAR(far.left, far.right, 0.01 * far.both()) << "a flat sound sits in the middle";
}

TEST_F(AudioLoopbackTest, VolumeScalesAndMutedRendersSilence) {
    struct Case {
        const char* name;
        float volume;
        bool mute;
        double expected;  // relative to full volume
    };
    Loudness full = PlayAndMeasure([](AudioSource&) {}, {0, 0, 2}, true);
    for (const Case& c : {Case{"half", 0.5f, false, 0.5}, Case{"zero", 0.0f, false, 0.0},
                          Case{"muted", 1.0f, true, 0.0}}) {
        SCOPED_TRACE(c.name);
        auto setup = [&](AudioSource& s) {
            s.SetVolume(c.volume);
            s.SetMute(c.mute);
        };
        Loudness l = PlayAndMeasure(setup, {0, 0, 2}, true);
        if (c.expected == 0.0) {
            EXPECT_EQ(l.both(), 0.0);
        } else {
            EXPECT_NEAR(l.both() / full.both(), c.expected, 0.02);
        }
    }
}

TEST_F(AudioLoopbackTest, ASoundOnTheRightIsLouderOnTheRightUntilTheListenerTurnsRound) {
    auto none = [](AudioSource&) {};
    Loudness right = PlayAndMeasure(none, {3, 0, 0}, true);
    EXPECT_GT(right.right, 2.0 * right.left);
    Loudness left = PlayAndMeasure(none, {-3, 0, 0}, true);
    EXPECT_GT(left.left, 2.0 * left.right);
    listener->transform().SetEulerAngles({0, 180, 0});  // now facing -z: +x is on its left
    engine.Step(kFrame);
    Loudness turned = PlayAndMeasure(none, {3, 0, 0}, true);
    EXPECT_GT(turned.left, 2.0 * turned.right);
}

TEST_F(AudioLoopbackTest, StopAndPauseFallSilentAndUnPauseResumes) {
    AudioSource* s = Tone({0, 0, 2}, true);
    s->Play();
    engine.Step(kFrame);
    EXPECT_GT(Render().both(), 0.01);
    s->Pause();
    engine.Step(kFrame);
    // A fade-out falls in the settling part that Render leaves out, so exact zero can be asked
    // for.
    EXPECT_EQ(Render().both(), 0.0);
    s->UnPause();
    engine.Step(kFrame);
    EXPECT_GT(Render().both(), 0.01);
    s->Stop();
    engine.Step(kFrame);
    EXPECT_EQ(Render().both(), 0.0);
}

TEST_F(AudioLoopbackTest, OneShotsAndPointSoundsAreHeard) {
    // This player's own clip is never started. It gives the one-shot its place and its spatial
    // setting, which must match the point sound's for the two levels to agree.
    AudioSource* s = Tone({0, 0, 2}, true);
    s->PlayOneShot(test::SineClip("shot", 1.0, kRate), 1.0f);
    engine.Step(kFrame);
    Loudness shot = Render();
    EXPECT_GT(shot.both(), 0.01);
    s->Stop();
    engine.Step(kFrame);
    EXPECT_EQ(Render().both(), 0.0);
    AudioSource::PlayClipAtPoint(test::SineClip("splash", 1.0, kRate), {0, 0, 2}, 1.0f);
    engine.Step(kFrame);
    EXPECT_NEAR(Render().both() / shot.both(), 1.0, 0.02) << "same place, same default roll-off";
}

TEST_F(AudioLoopbackTest, ASilentClipPlaysAsSilence) {
    GameObject* g = engine.CreateGameObject("Missing");
    auto* s = g->AddComponent<AudioSource>();
    s->SetClip(AudioClip::Silent("Sounds/missing"));
    s->SetLoop(true);
    s->Play();
    engine.Step(kFrame);
    EXPECT_TRUE(s->isPlaying()) << "looped silence goes on like any loop";
    EXPECT_EQ(Render().both(), 0.0);
}

// The same scene renders the same samples, so tests can compare renders exactly.
TEST(AudioLoopback, RendersAreRepeatable) {
    auto render = [] {
        AudioOptions o;
        o.output = AudioOutput::Loopback;
        o.loopbackSampleRate = kRate;
        // The engine and its audio system are made anew on each call and destroyed on return, so
        // no state carries over from the first render to the second.
        Engine engine;
        auto* audio = engine.AddSystem(std::make_unique<AudioSystem>(o));
        engine.CreateGameObject("Camera")->AddComponent<AudioListener>();
        GameObject* g = engine.CreateGameObject("Tone");
        g->transform().SetPosition({2, 0, 3});
        auto* s = g->AddComponent<AudioSource>();
        s->SetClip(test::SineClip("tone", 1.0, kRate, 523.0));
        s->SetSpatial(true);
        s->Play();
        std::vector<float> out;
        // 48000 / 60 = 800 frames, the sound of exactly one engine step.
        std::vector<float> chunk(size_t(kRate / 60) * 2);
        for (int i = 0; i < 20; ++i) {
            // The tone moves from x = 2 to x = -1.8 over the 20 steps, crossing from right to
            // left, so the comparison covers a changing position too.
            g->transform().SetPosition({2.0f - 0.2f * float(i), 0, 3});
            engine.Step(kFrame);
            audio->RenderLoopback(chunk);
            out.insert(out.end(), chunk.begin(), chunk.end());
        }
        return out;
    };
    std::vector<float> first = render();
    // Two silent renders would also be equal, so the tone must be heard first.
    EXPECT_GT(test::Rms(first, 0), 0.01);
    EXPECT_EQ(first, render());
}

// A clip longer than the streaming threshold comes from its file a block at a time, looping round.
TEST_F(AudioLoopbackTest, ALongClipStreamsFromItsFileAndLoops) {
    auto dir = std::filesystem::temp_directory_path() / ("fw-audio-stream-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "Music");
    // Two seconds over the threshold make the clip long enough to stream, and the low rate keeps
    // the file small.
    auto samples = test::SineSamples(AudioClip::kStreamAboveSeconds + 2.0, 330.0, 8000, 2);
    test::WriteWav(dir / "Music/Song.wav", samples, 2, 8000);
    engine.resources().SetRoot(dir);
    AudioClipPtr song = engine.resources().LoadClip("Music/Song");
    ASSERT_TRUE(song->isStreamed());
    EXPECT_TRUE(song->samples16().empty()) << "nothing of it is held in memory";
    EXPECT_NEAR(song->length(), AudioClip::kStreamAboveSeconds + 2.0, 1e-3);

    AudioSource* s = engine.CreateGameObject("Music")->AddComponent<AudioSource>();
    s->SetClip(song);
    s->SetLoop(true);
    s->Play();
    // Set after Play, so the place changes on a player already started, and the loop point comes
    // up after one second.
    s->SetTime(float(song->length() - 1.0));  // a second before the end
    // Frames each rendering their own share, across the end, round again and past several refills.
    std::vector<float> chunk(size_t(kRate / 60) * 2);
    int silentChunks = 0;
    const int frames = 800;  // 13 s: more than the queue holds, and round the loop twice
    for (int i = 0; i < frames; ++i) {
        engine.Step(kFrame);
        audio->RenderLoopback(chunk);
        // The first three chunks are excused while the gain rises. After that, a quiet chunk would
        // mean a late refill or a gap at the loop point.
        if (i > 2 && test::Rms(chunk, 0) < 0.05) ++silentChunks;
    }
    EXPECT_EQ(silentChunks, 0);
    EXPECT_TRUE(s->isPlaying());
    // The start point plus 800 / 60 = 13.33 s of playing, wrapped by the clip's length.
    EXPECT_NEAR(s->time(), std::fmod(song->length() - 1.0 + frames * kFrame, song->length()), 0.01);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace fw
