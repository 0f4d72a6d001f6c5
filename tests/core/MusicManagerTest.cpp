// The music: which clip each song plays under the music and sound settings, and the cross-fade.
#include "core/MusicManager.h"

#include <gtest/gtest.h>

#include "SoundTestScene.h"
#include "platform/GameObject.h"
#include "platform/audio/AudioSource.h"

namespace fw::core {
namespace {

using Song = MusicManager::Song;

class MusicManagerTest : public ::testing::Test, protected test::SoundTestScene {
protected:
    // Builds the manager with its two players, under the given settings.
    MusicManager* Build(bool music = true, bool sound = true) {
        config().SetMusic(music);
        config().SetSound(sound);
        // The batch delays waking until Build returns, so the manager wakes with both children in
        // place and its clips assigned.
        CreationBatch batch(engine);
        GameObject* g = engine.CreateGameObject("MusicManager");
        // The manager collects its two sources from these children; nothing here assigns them.
        for (const char* name : {"Source 1", "Source 2"}) {
            GameObject* child = engine.CreateGameObject(name, &g->transform());
            child->AddComponent<AudioSource>();
            child->AddComponent<SoundSource>();
        }
        auto* m = g->AddComponent<MusicManager>();
        auto clip = [](const char* name) { return test::SineClip(name, 5.0, 8000); };
        m->mainMenuBirds = clip("mainMenuBirds");
        m->mainMenuNoBirds = clip("mainMenuNoBirds");
        m->tutorialBirds = clip("tutorialBirds");
        m->tutorialNoBirds = clip("tutorialNoBirds");
        m->wilburBirds = clip("wilburBirds");
        m->wilburNoBirds = clip("wilburNoBirds");
        m->bjornBirds = clip("bjornBirds");
        m->bjornNoBirds = clip("bjornNoBirds");
        m->fitzroyBirds = clip("fitzroyBirds");
        m->fitzroyNoBirds = clip("fitzroyNoBirds");
        m->albertBirds = clip("albertBirds");
        m->albertNoBirds = clip("albertNoBirds");
        m->leonardBirds = clip("leonardBirds");
        m->leonardNoBirds = clip("leonardNoBirds");
        m->birdSoundsOnly = clip("birdSoundsOnly");
        m->winJingle = clip("winJingle");
        m->loseJingle = clip("loseJingle");
        m->credits = clip("credits");
        return m;
    }
    AudioSource& Player(MusicManager& m, int i) { return *m.sources[size_t(i)]->audio; }
    // The active player is the one fading in, or the one playing alone once the fade is done.
    AudioSource& Active(MusicManager& m) { return Player(m, m.activeSourceIndex); }
};

// With both settings on, a level song plays its version with birds; with sound off, the one
// without. With music off and sound on, even a jingle is replaced by the bird sounds. The credits
// do not loop although a loop is asked for, and asking for birds alone with music on gives
// silence.
TEST_F(MusicManagerTest, EachSongPlaysItsClipForTheSettings) {
    struct Case {
        bool music, sound;
        Song song;
        bool loop;
        const char* clip;  // null: silence
        bool loops;
    };
    const Case cases[] = {
        {true, true, Song::Wilbur, true, "wilburBirds", true},
        {true, false, Song::Wilbur, true, "wilburNoBirds", true},
        {false, true, Song::Wilbur, true, "birdSoundsOnly", true},
        {false, true, Song::WinJingle, false, "birdSoundsOnly", false},
        {true, false, Song::WinJingle, false, "winJingle", false},
        {true, true, Song::LoseJingle, false, "loseJingle", false},
        {true, true, Song::MainMenu, true, "mainMenuBirds", true},
        {true, false, Song::Leonard, true, "leonardNoBirds", true},
        {true, true, Song::Credits, true, "credits", false},
        {true, true, Song::BirdsOnly, true, nullptr, false},
        {true, true, Song::None, true, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "music " << c.music << " sound " << c.sound << " song " << int(c.song));
        MusicManager* m = Build(c.music, c.sound);
        m->FadeTo(c.song, 2.0f, c.loop);
        Frames(1);
        if (c.clip) {
            ASSERT_FALSE(rec->plays().empty());
            EXPECT_EQ(rec->plays().back().clip, c.clip);
            EXPECT_EQ(rec->plays().back().loop, c.loops);
            EXPECT_TRUE(Active(*m).isPlaying());
        } else {
            EXPECT_FALSE(Active(*m).isPlaying());
        }
        EXPECT_EQ(m->activeSong, c.song);
        // The old manager has to be gone before the next Build, or the new one would remove itself
        // as a second instance.
        engine.Destroy(&m->gameObject());
        Frames(1);
        rec = audio->recorder();
    }
}

TEST_F(MusicManagerTest, LevelsFadeToTheirOwnSongsLooped) {
    MusicManager* m = Build();
    m->FadeTo(Level::Bjorn, 2.0f);
    EXPECT_EQ(m->activeSong, Song::Bjorn);
    m->FadeTo(Level::Tutorial, 2.0f);
    EXPECT_EQ(m->activeSong, Song::Tutorial);
    // A level outside the known ones gives no song instead of leaving the previous one active.
    m->FadeTo(static_cast<Level>(17), 2.0f);
    EXPECT_EQ(m->activeSong, Song::None);
    m->FadeTo(Level::Fitzroy, 2.0f);
    Frames(1);
    const VoiceParams* p = Sounding("fitzroyBirds");
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->loop);
}

TEST_F(MusicManagerTest, CrossFadesOverTheFadeTimeThenSwitchesTheOldPlayerOff) {
    MusicManager* m = Build();
    m->FadeTo(Song::MainMenu, 2.0f, true);
    // 150 frames are 2.5 seconds at 60 a second, so the first two-second fade is over and the next
    // starts from a single player at full volume.
    Frames(150);
    const int first = m->activeSourceIndex;
    m->FadeTo(Song::Wilbur, 2.0f, true);
    const int second = m->activeSourceIndex;
    EXPECT_NE(first, second);
    EXPECT_EQ(m->fade(), 0.0f);
    // 60 frames are 1 second of 2, so the fade is at 0.5: the new player has that volume and the
    // old one the rest, 1 − 0.5.
    Frames(60);
    EXPECT_NEAR(m->fade(), 0.5f, 0.02f);
    EXPECT_NEAR(Player(*m, second).volume(), 0.5f, 0.02f);
    EXPECT_NEAR(Player(*m, first).volume(), 0.5f, 0.02f);
    EXPECT_NE(Sounding("mainMenuBirds"), nullptr);
    EXPECT_NE(Sounding("wilburBirds"), nullptr);
    // Makes 121 frames, one more than the 120 of the fade, so rounding in the summed frame times
    // cannot leave it just short of 1.
    Frames(61);
    EXPECT_EQ(m->fade(), 1.0f);
    EXPECT_FLOAT_EQ(Player(*m, second).volume(), 1.0f);
    EXPECT_FALSE(m->sources[size_t(first)]->gameObject().activeSelf());
    EXPECT_EQ(Sounding("mainMenuBirds"), nullptr);
    EXPECT_NE(Sounding("wilburBirds"), nullptr);
}

TEST_F(MusicManagerTest, ANewFadeDuringAFadeReusesThePlayerThatWasFadingOut) {
    MusicManager* m = Build();
    m->FadeTo(Song::MainMenu, 2.0f, true);
    Frames(150);
    m->FadeTo(Song::Wilbur, 2.0f, true);
    const int wilbur = m->activeSourceIndex;
    Frames(30);
    // Half a second into the fade, three songs compete for two players. The main menu song,
    // already on its way out, is cut off, and Wilbur's now fades out in turn.
    m->FadeTo(Song::WinJingle, 0.1f, false);
    EXPECT_NE(m->activeSourceIndex, wilbur);
    EXPECT_EQ(m->fade(), 0.0f);
    Frames(1);
    EXPECT_EQ(Sounding("mainMenuBirds"), nullptr) << "its player now plays the jingle";
    EXPECT_NE(Sounding("winJingle"), nullptr);
    // 11 frames in all are about 0.18 seconds, past the 0.1 second fade.
    Frames(10);
    EXPECT_EQ(m->fade(), 1.0f);
    EXPECT_FALSE(m->sources[size_t(wilbur)]->gameObject().activeSelf());
    EXPECT_EQ(Sounding("wilburBirds"), nullptr);
}

TEST_F(MusicManagerTest, WithBothOffOnlyTheSongIsRecordedUntilMusicComesBack) {
    MusicManager* m = Build(false, false);
    EXPECT_FALSE(m->sources[0]->gameObject().activeSelf());
    EXPECT_FALSE(m->sources[1]->gameObject().activeSelf());
    // Nothing plays, but the song and its looping have to be remembered, since the settings change
    // below starts it without another FadeTo.
    m->FadeTo(Level::Wilbur, 2.0f);
    Frames(5);
    EXPECT_EQ(m->activeSong, Song::Wilbur);
    EXPECT_TRUE(rec->plays().empty());

    SetSettings(true, false);
    Frames(1);
    const VoiceParams* p = Sounding("wilburNoBirds");
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->loop);
    EXPECT_NEAR(m->fade(), 1.0f / 120.0f, 1e-4f) << "one frame into a two-second fade";
    Frames(120);
    EXPECT_FLOAT_EQ(m->fade(), 1.0f);
}

TEST_F(MusicManagerTest, ChangingASettingRestartsTheSongInItsOtherVersion) {
    MusicManager* m = Build();
    m->FadeTo(Level::Albert, 2.0f);
    Frames(150);
    // Music goes off and sound stays on, so the birds take over while the active song stays
    // Albert, ready for music to come back.
    SetSettings(false, true);
    Frames(1);
    EXPECT_NE(Sounding("birdSoundsOnly"), nullptr);
    EXPECT_EQ(m->activeSong, Song::Albert);
    // 126 frames are past the 120 of a two-second fade, so the old version must be silent.
    Frames(125);
    EXPECT_EQ(Sounding("albertBirds"), nullptr);
    // Raising the event with nothing changed leaves the music alone.
    const size_t plays = rec->plays().size();
    config().SendOnConfigurationChangedEvent();
    Frames(1);
    EXPECT_EQ(rec->plays().size(), plays);
}

TEST_F(MusicManagerTest, MusicPlaysWithSoundOffWhateverOrderThePlayersWokeIn) {
    // The players woke and read the settings before the manager marked them as music.
    config().SetSound(false);
    GameObject* g = engine.CreateGameObject("MusicManager");
    for (const char* name : {"Source 1", "Source 2"}) {
        GameObject* child = engine.CreateGameObject(name, &g->transform());
        child->AddComponent<AudioSource>();
        child->AddComponent<SoundSource>();
    }
    Frames(1);
    // No batch is open here, unlike in Build, so the manager added now must undo what the players
    // already decided about being silent.
    auto* m = g->AddComponent<MusicManager>();
    m->wilburNoBirds = test::SineClip("wilburNoBirds", 5.0, 8000);
    m->FadeTo(Level::Wilbur, 2.0f);
    Frames(1);
    EXPECT_NE(Sounding("wilburNoBirds"), nullptr);
}

TEST_F(MusicManagerTest, ASecondManagerRemovesItself) {
    MusicManager* first = Build();
    // Build still returns a pointer to the manager that removes itself, so it must not be followed
    // afterwards.
    MusicManager* second = Build();
    Frames(1);
    EXPECT_EQ(MusicManager::instance(), first);
    EXPECT_EQ(engine.Find("MusicManager"), &first->gameObject());
    (void)second;
    engine.Destroy(&first->gameObject());
    Frames(1);
    // Destroying the manager clears the instance, so a later one can take its place.
    EXPECT_EQ(MusicManager::instance(), nullptr);
}

}  // namespace
}  // namespace fw::core
