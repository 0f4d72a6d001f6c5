// The game's sound player: random clips, delays, and the sound setting switching effects off.
#include "core/SoundSource.h"

#include <gtest/gtest.h>

#include <map>

#include "SoundTestScene.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/audio/AudioSource.h"

namespace fw::core {
namespace {

class SoundSourceTest : public ::testing::Test, protected test::SoundTestScene {
protected:
    // The AudioSource and its clip come before the SoundSource, so the player is already there
    // when the SoundSource wakes on the same object.
    SoundSource* MakeSound(const char* name, const char* ownClip = "own") {
        GameObject* g = engine.CreateGameObject(name);
        auto* player = g->AddComponent<AudioSource>();
        player->SetClip(test::SineClip(ownClip, 1.0));
        return g->AddComponent<SoundSource>();
    }
};

TEST_F(SoundSourceTest, PlayPicksEachClipOfTheListAlike) {
    SoundSource* s = MakeSound("Voice");
    s->clips = {test::SineClip("Miss1", 0.1), test::SineClip("Miss2", 0.1), test::SineClip("Miss3", 0.1)};
    // A fixed seed makes the picks repeatable. With 3000 plays, 1000 are expected per clip, and
    // the tolerance of 0.04 accepts 880 to 1120.
    Random::Seed(7);
    std::map<std::string, int> picked;
    const int plays = 3000;
    for (int i = 0; i < plays; ++i) {
        s->Play();
        // Play puts the picked clip on the player at once, so it can be read here without running
        // a frame.
        picked[s->audio->clip()->name()]++;
    }
    // The player's own clip would appear as a fourth name, so this also shows that a filled list
    // takes its place.
    ASSERT_EQ(picked.size(), 3u);
    for (auto& [name, count] : picked) EXPECT_NEAR(count / double(plays), 1.0 / 3.0, 0.04) << name;
}

TEST_F(SoundSourceTest, WithAnEmptyListThePlayersOwnClipPlays) {
    SoundSource* s = MakeSound("Thump", "Sounds/thump SMALL");
    s->Play();
    // The recorder sees a sound when the engine steps, not when Play is called.
    Frames(1);
    ASSERT_EQ(rec->plays().size(), 1u);
    EXPECT_EQ(rec->plays()[0].clip, "Sounds/thump SMALL");
}

TEST_F(SoundSourceTest, PlayWithADelayStartsHalfASecondLater) {
    SoundSource* s = MakeSound("Voice");
    Frames(1);
    // Half a second is 30 frames. After 29 nothing may have started, and after 31 it must have;
    // the recorded frame is compared with this one.
    const int64_t asked = engine.time().frameCount;
    s->Play(0.5f);
    // A sound still waiting out its delay already counts as playing.
    EXPECT_TRUE(s->IsPlaying());
    Frames(29);
    EXPECT_TRUE(rec->plays().empty());
    Frames(2);
    ASSERT_EQ(rec->plays().size(), 1u);
    EXPECT_GE(rec->plays()[0].frame, asked + 30);
    EXPECT_LE(rec->plays()[0].frame, asked + 31);
}

TEST_F(SoundSourceTest, SoundOffSilencesEffectsButNotMusic) {
    SoundSource* effect = MakeSound("Effect", "effect");
    SoundSource* music = MakeSound("Music", "music");
    // Set before the settings change, since this flag decides which setting the source follows.
    music->isMusic = true;
    Frames(1);
    SetSettings(true, false);
    EXPECT_FALSE(effect->audio->enabled());
    EXPECT_FALSE(effect->shouldAudioBeEnabled);
    EXPECT_TRUE(music->shouldAudioBeEnabled);
    // With its player disabled, the effect must ignore Play altogether, while the music starts.
    effect->Play();
    music->Play();
    EXPECT_FALSE(effect->IsPlaying());
    EXPECT_TRUE(music->IsPlaying());
    Frames(1);
    EXPECT_EQ(Sounding("effect"), nullptr);
    EXPECT_NE(Sounding("music"), nullptr);

    SetSettings(true, true);
    EXPECT_TRUE(effect->audio->enabled());
    // Checks that the player is usable again after being switched back on, by a fresh Play.
    effect->Play();
    Frames(1);
    EXPECT_NE(Sounding("effect"), nullptr);
}

TEST_F(SoundSourceTest, TurningSoundOffCutsAPlayingEffect) {
    SoundSource* effect = MakeSound("Effect", "effect");
    effect->Play();
    Frames(1);
    ASSERT_NE(Sounding("effect"), nullptr);
    SetSettings(true, false);
    Frames(1);
    EXPECT_EQ(Sounding("effect"), nullptr);
}

TEST_F(SoundSourceTest, DisablingTheComponentLetsASoundPlayOn) {
    SoundSource* s = MakeSound("Effect", "effect");
    s->Play();
    Frames(1);
    // Disabling the component is not the same as sound off: it leaves the player alone. Scenery
    // sounds rely on this to play out when the camera walks away.
    s->SetEnabled(false);
    Frames(5);
    EXPECT_TRUE(s->IsPlaying());
    EXPECT_NE(Sounding("effect"), nullptr);
    // And enabling it again with sound off switches the player off.
    config().SetSound(false);
    config().SendOnConfigurationChangedEvent();
    s->SetEnabled(true);
    EXPECT_FALSE(s->audio->enabled());
}

TEST_F(SoundSourceTest, StartsListeningOnceAndStopsWhenDestroyed) {
    // Taken before the source exists, so listeners that belong to others do not matter.
    const size_t before = config().OnConfigurationChanged.listenerCount();
    SoundSource* s = MakeSound("Effect");
    Frames(1);
    // The source has initialised by now. Neither a second Initialize nor switching it off and on
    // may attach another listener, or one settings change would be handled twice.
    s->Initialize();
    s->SetEnabled(false);
    s->SetEnabled(true);
    EXPECT_EQ(config().OnConfigurationChanged.listenerCount(), before + 1);
    engine.Destroy(&s->gameObject());
    Frames(1);
    EXPECT_EQ(config().OnConfigurationChanged.listenerCount(), before);
    // A listener left behind would be called here on a freed object.
    SetSettings(false, false);  // nothing left to call
}

TEST_F(SoundSourceTest, VolumeAndDistanceReachThePlayerBeforeInitialising) {
    GameObject* g = engine.CreateGameObject("Early");
    // On an inactive object the component does not wake, which keeps it uninitialised. The setters
    // must then find the AudioSource by themselves.
    g->SetActive(false);
    auto* player = g->AddComponent<AudioSource>();
    auto* s = g->AddComponent<SoundSource>();
    s->SetVolume(0.25f);
    s->SetMaxDistance(32.0f);
    EXPECT_FALSE(s->isInitialized);
    EXPECT_FLOAT_EQ(player->volume(), 0.25f);
    EXPECT_FLOAT_EQ(s->maxDistance(), 32.0f);
}

}  // namespace
}  // namespace fw::core
