// Sound players on the recording output: what starts when, what stops, what cleans itself up.
#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/RecordingBackend.h"
#include "AudioTestClips.h"

namespace fw {
namespace {

// Drives players against an output that writes down what it is told instead of sounding it. A test
// calls a player, steps the engine, then compares the player's own state with the recorder's.
// Starts and setting changes reach the recorder on a step, so a check on it comes after one, while
// isPlaying answers straight after the call. Clip lengths and frame counts are chosen together, as
// most tests look just before and just after a moment worked out in sixtieths of a second. The
// last two tests run with no audio system.
constexpr float kFrame = 1.0f / 60.0f;

class AudioSourceTest : public ::testing::Test {
protected:
    AudioSourceTest() {
        audio = engine.AddSystem(std::make_unique<AudioSystem>(AudioOptions{AudioOutput::Recording}));
        rec = audio->recorder();
    }
    AudioSource* MakeSource(const char* name, AudioClipPtr clip) {
        GameObject* g = engine.CreateGameObject(name);
        auto* s = g->AddComponent<AudioSource>();
        s->SetClip(std::move(clip));
        return s;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step(kFrame);
    }

    Engine engine;
    AudioSystem* audio = nullptr;
    const RecordingBackend* rec = nullptr;
};

TEST_F(AudioSourceTest, PlaysForTheClipsLengthThenStopsByItself) {
    // 0.505 s ends between frame 30 at 0.5 s and frame 31 at 0.517 s, so rounding in the added-up
    // time cannot move the end to another frame.
    AudioSource* s = MakeSource("Player", test::SineClip("tone", 0.505));
    engine.Step(kFrame);
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    engine.Step(kFrame);  // its first frame
    ASSERT_EQ(rec->plays().size(), 1u);
    EXPECT_EQ(rec->plays()[0].clip, "tone");
    EXPECT_EQ(rec->soundingCount(), 1);
    Frames(29);  // 0.483 s in
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 30 * kFrame, 1e-3);
    Frames(2);  // 0.517 s in
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->time(), 0.0f);
    EXPECT_EQ(rec->soundingCount(), 0);
    EXPECT_EQ(audio->activeVoiceCount(), 0);
}

TEST_F(AudioSourceTest, StopEndsAtOnceAndPlayAgainRestarts) {
    AudioSource* s = MakeSource("Player", test::SineClip("tone", 2.0));
    s->Play();
    Frames(10);
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    engine.Step(kFrame);
    EXPECT_EQ(rec->soundingCount(), 0);
    s->Play();
    s->Play();  // twice in a frame is still one voice
    engine.Step(kFrame);
    // One record comes from the first Play and one from the pair after Stop: two requests before
    // the same step start a single voice.
    EXPECT_EQ(rec->plays().size(), 2u);
    EXPECT_EQ(rec->soundingCount(), 1);
    EXPECT_EQ(audio->activeVoiceCount(), 1);
    // One frame and not eleven, as Play after Stop begins the clip again from its start.
    EXPECT_NEAR(s->time(), kFrame, 1e-4);
}

TEST_F(AudioSourceTest, DelayedPlayStartsOnTheFrameTheDelayRunsOut) {
    AudioSource* s = MakeSource("Player", test::SineClip("tone", 1.0));
    engine.Step(kFrame);
    const int64_t asked = engine.time().frameCount;
    s->PlayDelayed(0.26f);  // 15.6 frames
    EXPECT_TRUE(s->isPlaying()) << "a player waiting out its delay counts as playing";
    Frames(15);
    EXPECT_TRUE(rec->plays().empty());
    EXPECT_EQ(s->time(), 0.0f);
    engine.Step(kFrame);
    ASSERT_EQ(rec->plays().size(), 1u);
    // The delay of 15.6 frames runs out during step 16. By then 16 / 60 = 0.2667 s have passed
    // since the call, 0.0067 s more than asked, and the clip begins that far in.
    EXPECT_EQ(rec->plays()[0].frame, asked + 16);
    // It starts a little way in, so that it keeps time with the delay asked for.
    EXPECT_NEAR(rec->plays()[0].offset, 16 * kFrame - 0.26, 1e-4);
}

TEST_F(AudioSourceTest, ADisabledPlayerDoesNotStart) {
    struct Case {
        const char* name;
        bool disableComponent;
        bool deactivateObject;
        bool deactivateParent;
    };
    // The component, its object and the object's parent must all be on for a start; each case
    // turns off one of them.
    for (const Case& c : {Case{"component disabled", true, false, false}, Case{"object inactive", false, true, false},
                          Case{"parent inactive", false, false, true}}) {
        SCOPED_TRACE(c.name);
        GameObject* parent = engine.CreateGameObject("Parent");
        GameObject* g = engine.CreateGameObject("Player", &parent->transform());
        auto* s = g->AddComponent<AudioSource>();
        s->SetClip(test::SineClip("tone", 1.0));
        if (c.disableComponent) s->SetEnabled(false);
        if (c.deactivateObject) g->SetActive(false);
        if (c.deactivateParent) parent->SetActive(false);
        s->Play();
        s->PlayDelayed(0.1f);
        s->PlayOneShot(test::SineClip("shot", 0.2));
        EXPECT_FALSE(s->isPlaying());
        // Ten frames are 0.167 s, past the 0.1 s delay, so a delayed start that was merely held
        // back would show up here.
        Frames(10);
        EXPECT_TRUE(rec->plays().empty());
        // Enabling it later does not start what was asked while it was off.
        s->SetEnabled(true);
        g->SetActive(true);
        parent->SetActive(true);
        Frames(2);
        EXPECT_FALSE(s->isPlaying());
        EXPECT_TRUE(rec->plays().empty());
        engine.Destroy(parent);
        engine.Step(kFrame);
    }
}

TEST_F(AudioSourceTest, DisablingOrDestroyingStopsTheClipAndItsOneShots) {
    struct Case {
        const char* name;
        void (*off)(Engine&, AudioSource&);
    };
    const Case cases[] = {
        {"component disabled", [](Engine&, AudioSource& s) { s.SetEnabled(false); }},
        {"object deactivated", [](Engine&, AudioSource& s) { s.gameObject().SetActive(false); }},
        {"object destroyed", [](Engine& e, AudioSource& s) { e.Destroy(&s.gameObject()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AudioSource* s = MakeSource("Player", test::SineClip("tone", 2.0));
        s->SetLoop(true);
        s->Play();
        s->PlayOneShot(test::SineClip("shot", 2.0), 0.5f);
        Frames(3);
        // The looped clip and the one-shot are the two voices. Both clips last 2 s, so after three
        // frames neither can have ended by itself.
        ASSERT_EQ(rec->soundingCount(), 2);
        // In the destroy case the player must not be touched after the next step, so the checks
        // below ask the recorder and the audio system instead.
        c.off(engine, *s);
        engine.Step(kFrame);
        EXPECT_EQ(rec->soundingCount(), 0);
        EXPECT_EQ(audio->activeVoiceCount(), 0);
    }
}

TEST_F(AudioSourceTest, ALoopedClipPlaysOnUntilStopped) {
    AudioSource* s = MakeSource("Player", test::SineClip("tone", 0.25));
    s->SetLoop(true);
    s->Play();
    Frames(60);  // four passes
    EXPECT_TRUE(s->isPlaying());
    EXPECT_LT(s->time(), 0.25f);
    // Going round the loop is not a new start, so four passes leave one record.
    ASSERT_EQ(rec->plays().size(), 1u);
    EXPECT_TRUE(rec->plays()[0].loop);
    // Turning the loop off lets the current pass finish.
    s->SetLoop(false);
    // 16 frames are 0.267 s, longer than a whole 0.25 s pass, so the clip ends wherever in its
    // pass the loop was turned off.
    Frames(16);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(rec->soundingCount(), 0);
}

TEST_F(AudioSourceTest, PauseHoldsThePlaceAndUnPauseCarriesOn) {
    AudioSource* s = MakeSource("Player", test::SineClip("tone", 1.0));
    s->Play();
    Frames(30);
    s->Pause();
    const float at = s->time();
    EXPECT_FALSE(s->isPlaying());
    // The 1 s clip is half played and the pause lasts 2 s, so it would have ended if paused time
    // counted.
    Frames(120);  // longer than the clip
    EXPECT_EQ(s->time(), at);
    EXPECT_TRUE(rec->isPaused("tone"));
    s->UnPause();
    engine.Step(kFrame);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_FALSE(rec->isPaused("tone"));
    EXPECT_NEAR(s->time(), at + kFrame, 1e-4);
}

TEST_F(AudioSourceTest, SettingsReachTheOutputEveryFrame) {
    AudioSource* s = MakeSource("Player", test::SineClip("tone", 2.0));
    s->SetSpatial(true);
    s->SetMaxDistance(32.0f);
    s->SetVolume(0.5f);
    s->transform().SetPosition({1, 2, 3});
    s->Play();
    engine.Step(kFrame);
    ASSERT_EQ(rec->plays().size(), 1u);
    EXPECT_FLOAT_EQ(rec->plays()[0].volume, 0.5f);
    EXPECT_EQ(rec->plays()[0].position, Vector3(1, 2, 3));
    EXPECT_TRUE(rec->plays()[0].spatial);
    EXPECT_FLOAT_EQ(rec->plays()[0].maxDistance, 32.0f);
    s->transform().SetPosition({4, 5, 6});
    s->SetMute(true);
    engine.Step(kFrame);
    // plays() keeps the values a voice started with, while Sounding gives the current ones. Muting
    // brings the gain to zero but keeps the voice, so it is still found here.
    const VoiceParams* p = rec->Sounding("tone");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->position, Vector3(4, 5, 6));
    EXPECT_EQ(p->gain, 0.0f);
}

TEST_F(AudioSourceTest, PitchSpeedsTheClipUp) {
    AudioSource* s = MakeSource("Player", test::SineClip("tone", 1.0));
    s->SetPitch(2.0f);
    s->Play();
    // At double pitch 1 s of sound takes 0.5 s, or 30 frames. The checks stand at 29 and 31, one
    // frame clear of the end on each side.
    Frames(29);
    EXPECT_TRUE(s->isPlaying());
    Frames(2);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, OneShotsLayerOverTheClipAndEndByThemselves) {
    AudioSource* s = MakeSource("Player", test::SineClip("tone", 5.0));
    s->SetVolume(0.8f);
    s->Play();
    s->PlayOneShot(test::SineClip("shot", 0.1), 0.5f);
    s->PlayOneShot(test::SineClip("shot", 0.1), 0.5f);
    engine.Step(kFrame);
    EXPECT_EQ(rec->soundingCount(), 3);
    // The one-shot's own scale multiplies the player's volume: 0.8 * 0.5 = 0.4.
    EXPECT_FLOAT_EQ(rec->plays().back().volume, 0.4f);
    EXPECT_EQ(rec->plays().back().kind, VoiceKind::OneShot);
    // That makes eight frames, past the six that 0.1 s takes, so the one voice left is the
    // player's own clip.
    Frames(7);
    EXPECT_EQ(rec->soundingCount(), 1);
    EXPECT_TRUE(s->isPlaying());
}

TEST_F(AudioSourceTest, AClipPlayedAtAPointCleansUpAfterItself) {
    const size_t objects = engine.objectCount();
    AudioSource::PlayClipAtPoint(test::SineClip("splash", 0.3), {10, 0, 5}, 0.7f);
    engine.Step(kFrame);
    ASSERT_EQ(rec->plays().size(), 1u);
    const PlayRecord& r = rec->plays()[0];
    EXPECT_EQ(r.kind, VoiceKind::AtPoint);
    EXPECT_TRUE(r.spatial);
    EXPECT_EQ(r.position, Vector3(10, 0, 5));
    EXPECT_FLOAT_EQ(r.volume, 0.7f);
    EXPECT_EQ(audio->activeVoiceCount(), 1);
    EXPECT_EQ(engine.objectCount(), objects) << "no object is made for it";
    // 0.3 s is 18 frames. Counting the first step, the voice is still held after 18 and gone by
    // 20.
    Frames(17);
    EXPECT_EQ(audio->activeVoiceCount(), 1);
    Frames(2);
    EXPECT_EQ(audio->activeVoiceCount(), 0);
    EXPECT_EQ(rec->soundingCount(), 0);
}

TEST_F(AudioSourceTest, TooManySoundsAtOnceWarnOnceAndTheRestStaySilent) {
    LogCapture log;
    auto clip = test::SineClip("tone", 1.0);
    // Five more than there are voices, all asked for before a single step, so none can end and
    // free its place. The extra ones are dropped and share one warning.
    for (int i = 0; i < audio->voiceCapacity() + 5; ++i) AudioSource::PlayClipAtPoint(clip, {0, 0, 0}, 1.0f);
    engine.Step(kFrame);
    EXPECT_EQ(rec->soundingCount(), audio->voiceCapacity());
    EXPECT_EQ(log.Count(LogLevel::Warning, "sounds at once"), 1);
}

TEST_F(AudioSourceTest, TheListenerEnabledLastHears) {
    GameObject* a = engine.CreateGameObject("CameraA");
    a->transform().SetPosition({1, 0, 0});
    a->AddComponent<AudioListener>();
    GameObject* b = engine.CreateGameObject("CameraB");
    b->transform().SetPosition({2, 0, 0});
    b->transform().SetEulerAngles({0, 90, 0});
    auto* lb = b->AddComponent<AudioListener>();
    engine.Step(kFrame);
    EXPECT_EQ(rec->listenerPosition(), Vector3(2, 0, 0));
    EXPECT_NEAR(math::Angle(rec->listenerRotation(), math::Euler(0, 90, 0)), 0.0f, 1e-3f);
    // Turning off the newer listener hands hearing back to the older one, which is still enabled.
    lb->SetEnabled(false);
    engine.Step(kFrame);
    EXPECT_EQ(rec->listenerPosition(), Vector3(1, 0, 0));
    engine.Destroy(a);
    engine.Step(kFrame);
    // This camera's listener is still disabled, so moving it must not change the pose left by the
    // other one.
    b->transform().SetPosition({9, 9, 9});
    engine.Step(kFrame);
    EXPECT_EQ(rec->listenerPosition(), Vector3(1, 0, 0)) << "with no listener the last pose holds";
}

// Without any audio system (scenes built by tests of other parts) players still keep their state.
TEST(AudioSourceWithoutSystem, KeepsTimeWithNoOutput) {
    Engine engine;
    auto* s = engine.CreateGameObject("Player")->AddComponent<AudioSource>();
    // No audio system is added, so the three play calls below have no output to reach. The clip's
    // time comes from the engine steps alone: 29 of them are 0.483 s and 31 are 0.517 s, on either
    // side of 0.505 s.
    s->SetClip(test::SineClip("tone", 0.505));
    s->Play();
    s->PlayOneShot(test::SineClip("shot", 0.1));
    AudioSource::PlayClipAtPoint(test::SineClip("splash", 0.1), {0, 0, 0});
    for (int i = 0; i < 29; ++i) engine.Step(kFrame);
    EXPECT_TRUE(s->isPlaying());
    for (int i = 0; i < 2; ++i) engine.Step(kFrame);
    EXPECT_FALSE(s->isPlaying());
}

TEST(AudioSourceWithoutSystem, PlayOnAwakeStartsWhenEnabled) {
    Engine engine;
    GameObject* g = engine.CreateGameObject("Player");
    // The object is off while the component is added, so the clip and the flag can be set before
    // it is first enabled. Switching it on then starts the clip at once, with no engine step in
    // between.
    g->SetActive(false);
    auto* s = g->AddComponent<AudioSource>();
    s->SetClip(test::SineClip("tone", 1.0));
    s->SetPlayOnAwake(true);
    EXPECT_FALSE(s->isPlaying());
    g->SetActive(true);
    EXPECT_TRUE(s->isPlaying());
}

}  // namespace
}  // namespace fw
