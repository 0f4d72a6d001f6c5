// The music a player hears through a duel: the menu song while the level loads, the level's song
// during the stage (with or without the birds, as the settings say), the jingle when it ends, and the
// cross-fade back to the menu song when the next stage loads.
#include <gtest/gtest.h>

#include <string>

#include "GameScene.h"
#include "core/MusicManager.h"
#include "menus/NextTurnMenu.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/RecordingBackend.h"

namespace fw::test {
namespace {

using core::GameManagerState;
using core::Level;
using core::Stage;

class DuelMusic {
public:
    DuelMusic(bool music, bool sound)
        : scene([music, sound](core::ConfigurationManager& c) {
              GameScene::AnswerFirstTimeMenus(c);
              c.SetMusic(music);
              c.SetSound(sound);
          }) {
        audio = scene.engine.AddSystem(std::make_unique<AudioSystem>(AudioOptions{AudioOutput::Recording}));
        // Bjorn's range without its boards: a target of ours stands for them and holds the stage open.
        scene.UseBareRanges();
        scene.Frames(2);
        scene.AddTarget();
    }
    // The gain of the music voice playing this song's clip, or -1 when none does.
    float Gain(const std::string& clip) const {
        const VoiceParams* p = audio->recorder()->Sounding("Music/" + clip);
        return p ? p->gain : -1.0f;
    }
    bool Loops(const std::string& clip) const {
        const VoiceParams* p = audio->recorder()->Sounding("Music/" + clip);
        return p && p->loop;
    }

    GameScene scene;
    AudioSystem* audio = nullptr;
};

TEST(DuelMusicTest, TheLevelsSongPlaysDuringAStageWithTheBirdsWhenTheSoundIsOn) {
    struct Case {
        bool music, sound;
        const char* menuSong;
        const char* levelSong;
    };
    const Case cases[] = {
        {true, true, "mainMenuBirds", "bjornBirds"},
        {true, false, "mainMenuNoBirds", "bjornNoBirds"},
        {false, true, "birdSoundsOnly", "birdSoundsOnly"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "music " << c.music << ", sound " << c.sound);
        DuelMusic duel(c.music, c.sound);
        duel.scene.levels().LoadLevel(Level::Bjorn, Stage::One);
        duel.scene.Frames(2);
        EXPECT_GT(duel.Gain(c.menuSong), 0.0f) << "the menu song while the level loads";
        ASSERT_TRUE(duel.scene.RunUntil([&] { return duel.scene.game().isStageActive(); }));
        duel.scene.Seconds(core::MusicManager::kFadeTime + 0.1f);
        EXPECT_FLOAT_EQ(duel.Gain(c.levelSong), 1.0f);
        EXPECT_TRUE(duel.Loops(c.levelSong));
        if (std::string(c.menuSong) != c.levelSong) {
            EXPECT_LT(duel.Gain(c.menuSong), 0.0f) << "faded out and stopped";
        }
    }
}

TEST(DuelMusicTest, WithMusicAndSoundOffNothingPlays) {
    DuelMusic duel(false, false);
    ASSERT_TRUE(duel.scene.PlayStage(Level::Bjorn, Stage::One));
    duel.scene.Seconds(2.5f);
    EXPECT_EQ(duel.audio->recorder()->soundingCount(), 0);
}

TEST(DuelMusicTest, TheStagesEndBringsTheJingleAndOkCrossFadesToTheMenuSongThenTheNextStagesSong) {
    DuelMusic duel(true, true);
    auto* target = duel.scene.engine.Find("Target")->GetComponent<StandingTarget>();
    ASSERT_TRUE(duel.scene.PlayStage(Level::Bjorn, Stage::One));
    duel.scene.Seconds(2.5f);
    ASSERT_FLOAT_EQ(duel.Gain("bjornBirds"), 1.0f);

    duel.scene.player().stageScore = 20;
    target->FireDestroyedEvent();
    ASSERT_TRUE(duel.scene.RunUntil(
        [&] { return duel.scene.game().gameManagerState() == GameManagerState::ShowingNextStageMenu; }, 2.0f));
    duel.scene.Frames(10);
    EXPECT_GT(duel.Gain("winJingle"), 0.0f) << "the won stage's jingle";
    EXPECT_FALSE(duel.Loops("winJingle"));
    EXPECT_LT(duel.Gain("bjornBirds"), 0.0f) << "the level's song gave way within 0.1 s";

    menus::Menu* result = duel.scene.game().nextStageMenu.get();
    ASSERT_TRUE(duel.scene.RunUntil([&] { return result->state() == menus::Menu::State::Shown; }, 3.0f));
    result->OnOptionChosen(menus::Menu::Command::Ok);
    // After the fade out the next stage loads, and with it the menu song rises over two seconds.
    ASSERT_TRUE(duel.scene.RunUntil([&] { return duel.Gain("mainMenuBirds") > 0.0f; }, 2.0f));
    duel.scene.AddTarget("Stage Two Target");  // the old level is gone: this one holds the next stage open
    duel.scene.Seconds(1.0f);
    EXPECT_NEAR(duel.Gain("mainMenuBirds"), 0.5f, 0.05f) << "half way through its cross-fade";
    ASSERT_TRUE(duel.scene.RunUntil([&] { return duel.scene.game().isStageActive(); }, 10.0f));
    EXPECT_EQ(duel.scene.levels().stage, Stage::Two);
    duel.scene.Seconds(core::MusicManager::kFadeTime + 0.1f);
    EXPECT_FLOAT_EQ(duel.Gain("bjornBirds"), 1.0f);
    EXPECT_LT(duel.Gain("mainMenuBirds"), 0.0f);
}

}  // namespace
}  // namespace fw::test
