// The sound device: opened through OpenAL Soft (its null driver in tests), or missing, in which case
// the game goes on silent after one log line.
#include <gtest/gtest.h>

#include "AudioTestClips.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"

namespace fw {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Plays a tone, a one-shot and a point sound for a second; the player's state must not care.
void PlayASecond(Engine& engine) {
    engine.CreateGameObject("Camera")->AddComponent<AudioListener>();
    auto* s = engine.CreateGameObject("Player")->AddComponent<AudioSource>();
    s->SetClip(test::SineClip("tone", 0.505));
    s->SetSpatial(true);
    s->Play();
    s->PlayOneShot(test::SineClip("shot", 0.2));
    AudioSource::PlayClipAtPoint(test::SineClip("splash", 0.2), {1, 0, 1});
    for (int i = 0; i < 30; ++i) engine.Step(kFrame);
    EXPECT_TRUE(s->isPlaying());
    for (int i = 0; i < 30; ++i) engine.Step(kFrame);
    EXPECT_FALSE(s->isPlaying());
}

TEST(AudioDevice, WithNoSoundDeviceTheGameGoesOnSilentAfterOneLine) {
    LogCapture log;
    Engine engine;
    AudioOptions o;
    o.deviceName = "Fletchwin test: no such device";
    auto* audio = engine.AddSystem(std::make_unique<AudioSystem>(o));
    EXPECT_EQ(audio->output(), AudioOutput::Silent);
    EXPECT_FALSE(audio->isAudible());
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.Count(LogLevel::Warning, "no sound device"), 1);
    PlayASecond(engine);
    EXPECT_EQ(log.lines().size(), 1u) << "and nothing more after it";
}

TEST(AudioDevice, TheDefaultDeviceOpensAndPlays) {
    LogCapture log;
    Engine engine;
    auto* audio = engine.AddSystem(std::make_unique<AudioSystem>());
    EXPECT_EQ(audio->output(), AudioOutput::Device);
    EXPECT_TRUE(audio->isAudible());
    EXPECT_GT(audio->voiceCapacity(), 16);
    PlayASecond(engine);
    EXPECT_TRUE(log.lines().empty());
}

// Two engines, each with its own OpenAL context, take turns without hearing each other's voices.
TEST(AudioDevice, TwoLoopbackEnginesKeepTheirOwnContexts) {
    AudioOptions o;
    o.output = AudioOutput::Loopback;
    Engine first;
    auto* a = first.AddSystem(std::make_unique<AudioSystem>(o));
    Engine second;
    auto* b = second.AddSystem(std::make_unique<AudioSystem>(o));
    auto* s = first.CreateGameObject("Player")->AddComponent<AudioSource>();
    s->SetClip(test::SineClip("tone", 1.0, o.loopbackSampleRate));
    s->Play();
    first.Step(kFrame);
    second.Step(kFrame);
    std::vector<float> buf(4096 * 2);
    ASSERT_TRUE(b->RenderLoopback(buf));
    EXPECT_EQ(test::Rms(buf, 0), 0.0);
    ASSERT_TRUE(a->RenderLoopback(buf));
    EXPECT_GT(test::Rms(buf, 0), 0.01);
}

}  // namespace
}  // namespace fw
