/*
 * Tests the store of settings and progress against real files in a temporary folder. A test saves
 * through the setters or writes files by hand, restarts the store on the same folder, then checks
 * what was read, what stayed on disk and what was logged. Reset drops the current store and its
 * hold on the folder, and the next Instance call builds a new one that loads the files, so the
 * order of the two decides who holds the folder. Log, clock and reset counter belong to the
 * fixture and run on across restarts, so counts add up over a whole test.
 */
#include "core/ConfigurationManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>
#include <vector>

#include "TempFolder.h"
#include "platform/FolderLock.h"
#include "platform/Log.h"
#include "platform/SaveFile.h"

namespace fw::core {
namespace {

using test::ReadBytes;
using test::WriteBytes;
using Settings = ConfigurationManager::Settings;

// Files made by hand must be written with the password the store is given, or the store takes them
// for damaged. The damage tests also search the log for this text, which must not turn up there.
constexpr const char* kTestPassword = "a test password, not the game's";
// The start of a load error. Tests add the path or the tag to pin down one message, or count it
// alone to cover all load errors.
constexpr const char* kLoadError = "Exception trying to load configuration: ";

// Every setting away from its default.
Settings ChangedSettings() {
    // A field left at its default would pass a save and reload even if its setter or its tag were
    // missing, so a new setting belongs here, in SettingsFile and in the restart test. The angles
    // are exact in binary (-0.9921875 is -127/128), so plain equality is enough to compare them.
    Settings s;
    s.hasShownKeepTargetUpTip = true;
    s.isRightHanded = false;
    s.askedHandedness = true;
    s.hasShownTutorial = true;
    s.vibrate = true;
    s.sound = false;
    s.isLowSensitivity = false;
    s.isHorizTiltReversed = true;
    s.isVertTiltReversed = true;
    s.music = false;
    s.newsIndex = 3;
    s.zeroAngleX = 0.125f;
    s.zeroAngleY = -0.5f;
    s.zeroAngleZ = -0.9921875f;
    s.askForReview_hasUserDeclinedToRate = true;
    s.askForReview_hasUserRatedCurrentVersion = true;
    s.askForReview_dateOfLastRequest = 1798761600;  // 2027-01-01
    s.askForReview_stagesPlayed = 17;
    s.hasShownMessage_Fox = true;
    s.hasShownMessage_YourChallengeBegins = true;
    s.hasShownMessage_DrawBowSlowDown = true;
    s.hasShownMessage_VerticalTilt = true;
    s.hasShownMessage_HorizontalTilt = true;
    s.hasShownMessage_ViewControls = true;
    s.hasShownMessage_CancelShot = true;
    s.isTiltControl = false;
    s.hasShownFingerControlTutorial = true;
    s.hasShownFingerControlTip = true;
    s.hasStartedToPlayWilbur = true;
    s.aimTrail = false;
    s.reviewPrompt_launches = 12;
    s.reviewPrompt_dateOfFirstLaunch = 1700000000;
    s.reviewPrompt_dateOfLastPrompt = 1710000000;
    s.batteryMode = true;
    return s;
}

// Every setting under its tag, as the configuration file holds them; for files made by hand.
SaveData SettingsFile(const Settings& s, int32_t version) {
    // The version decides what a load does next: 8 makes the store run its update after reading, 9
    // is current and is left as it is. The type of each field decides the type stored under its
    // tag, and that matters, because a tag holding another type is refused on loading.
    SaveData d;
    d.Set("version", version);
    d.Set("hasShownKeepTargetUpTip", s.hasShownKeepTargetUpTip);
    d.Set("isRightHanded", s.isRightHanded);
    d.Set("askedHandedness", s.askedHandedness);
    d.Set("hasShownTutorial", s.hasShownTutorial);
    d.Set("vibrate", s.vibrate);
    d.Set("sound", s.sound);
    d.Set("isLowSensitivity", s.isLowSensitivity);
    d.Set("isHorizTiltReversed", s.isHorizTiltReversed);
    d.Set("isVertTiltReversed", s.isVertTiltReversed);
    d.Set("music", s.music);
    d.Set("newsIndex", s.newsIndex);
    d.Set("zeroAngleX", s.zeroAngleX);
    d.Set("zeroAngleY", s.zeroAngleY);
    d.Set("zeroAngleZ", s.zeroAngleZ);
    d.Set("askForReview_hasUserDeclinedToRate", s.askForReview_hasUserDeclinedToRate);
    d.Set("askForReview_hasUserRatedCurrentVersion", s.askForReview_hasUserRatedCurrentVersion);
    d.Set("askForReview_dateOfLastRequest", s.askForReview_dateOfLastRequest);
    d.Set("askForReview_stagesPlayed", s.askForReview_stagesPlayed);
    d.Set("hasShownMessage_Fox", s.hasShownMessage_Fox);
    d.Set("hasShownMessage_YourChallengeBegins", s.hasShownMessage_YourChallengeBegins);
    d.Set("hasShownMessage_DrawBowSlowDown", s.hasShownMessage_DrawBowSlowDown);
    d.Set("hasShownMessage_VerticalTilt", s.hasShownMessage_VerticalTilt);
    d.Set("hasShownMessage_HorizontalTilt", s.hasShownMessage_HorizontalTilt);
    d.Set("hasShownMessage_ViewControls", s.hasShownMessage_ViewControls);
    d.Set("hasShownMessage_CancelShot", s.hasShownMessage_CancelShot);
    d.Set("isTiltControl", s.isTiltControl);
    d.Set("hasShownFingerControlTutorial", s.hasShownFingerControlTutorial);
    d.Set("hasShownFingerControlTip", s.hasShownFingerControlTip);
    d.Set("hasStartedToPlayWilbur", s.hasStartedToPlayWilbur);
    d.Set("aimTrail", s.aimTrail);
    d.Set("reviewPrompt_launches", s.reviewPrompt_launches);
    d.Set("reviewPrompt_dateOfFirstLaunch", s.reviewPrompt_dateOfFirstLaunch);
    d.Set("reviewPrompt_dateOfLastPrompt", s.reviewPrompt_dateOfLastPrompt);
    d.Set("batteryMode", s.batteryMode);
    return d;
}

class ConfigurationManagerTest : public ::testing::Test {
protected:
    // This body runs before the members are destroyed. The store has to go first: its callbacks
    // point back into this fixture, and it holds a lock in the folder.
    ~ConfigurationManagerTest() override { ConfigurationManager::Reset(); }

    // The callbacks capture the fixture, so every store made from such a setup shares one counter
    // and one clock. The clock moves on before it answers: the first look gives 00:01:00, the next
    // 00:02:00. Copies of damaged files made at different looks therefore get different time
    // stamps.
    ConfigurationManager::Setup MakeSetup() {
        ConfigurationManager::Setup setup;
        setup.dataFolder = folder.path();
        setup.savePassword = kTestPassword;
        setup.resetReviewRequests = [this] { ++reviewResets; };
        setup.now = [this] { return clock += 60; };
        return setup;
    }
    // The names of the copies of an unreadable file kept beside it, oldest first.
    std::vector<std::string> CopiesOf(std::string_view name) const {
        // The file names begin with a separator, which a bare file name lacks, so the first
        // character is dropped before comparing.
        const std::string prefix = std::string(name.substr(1)) + ".damaged-";
        std::vector<std::string> copies;
        for (auto& e : std::filesystem::directory_iterator(folder.path())) {
            if (e.path().filename().string().starts_with(prefix)) copies.push_back(e.path().string());
        }
        // A directory is listed in no promised order. The names differ in their date and time
        // stamp, so sorting them as text sorts them by age.
        std::sort(copies.begin(), copies.end());
        return copies;
    }
    // A new store over the same folder, as after a restart of the game.
    ConfigurationManager& Restart() { return Restart(MakeSetup()); }
    // Reset comes first so that the old store lets go of the folder before Instance builds the new
    // one and loads the files. Use the returned reference from here on; one taken earlier belongs
    // to the store that was dropped.
    ConfigurationManager& Restart(ConfigurationManager::Setup setup) {
        ConfigurationManager::Reset(std::move(setup));
        return ConfigurationManager::Instance();
    }
    // The parts are joined as text because the names bring their own separator. Joining with the
    // path operator / would take such a name as absolute and lose the folder.
    std::string PathOf(std::string_view name) const { return folder.path().string() + std::string(name); }
    void WriteFile(std::string_view name, const SaveData& data) {
        // A failed ASSERT leaves this helper only. The calling test is marked as failed but runs
        // on.
        ASSERT_TRUE(SaveFile::Write(PathOf(name), data, kTestPassword));
    }
    SaveData ReadFile(std::string_view name) {
        // An unreadable file is recorded as a failure and an empty SaveData is returned, so the
        // caller can go on. ASSERT cannot be used in a function that returns a value.
        auto read = SaveFile::Read(PathOf(name), kTestPassword);
        EXPECT_TRUE(read) << read.error();
        return read ? *read : SaveData();
    }
    // Some settings and progress, saved.
    void PlaySomeGames(ConfigurationManager& c) {
        // The values differ from what a fresh store holds, so a lost file shows up in the two
        // Expect helpers below, which must be kept in step with this list. SetTotalScore has to
        // follow the two scores, as it stores the sum at that moment: 1500 + 900 = 2400.
        c.CountStagePlayed();
        c.SetSound(false);
        c.SetIsTiltControl(false);
        c.SetNewsIndex(2);
        c.SetHighScore(Level::Wilbur, 1500);
        c.SetHighScore(Level::Bjorn, 900);
        c.SetTotalScore();
        c.SetIsUnlocked(Level::Bjorn, Stage::One, true);
        c.SetIsBeaten(Level::Wilbur, Stage::Two, true);
    }
    // What another game wrote while it held the folder.
    void WriteOthersProgress(int32_t wilbur, bool albertUnlocked) {
        // Writes straight to the files, past the store and its lock. The total agrees with the
        // scores, so 7000 for Wilbur gives 7900. The beaten stages are left alone.
        SaveData scores;
        scores.SetWholeFile(SaveIntDictionary{{"Wilbur", wilbur}, {"Bjorn", 900}, {"Total", wilbur + 900}});
        WriteFile(ConfigurationManager::kHighscoreFilename, scores);
        SaveData unlocked;
        unlocked.SetWholeFile(SaveBoolDictionary{{"Albert_One", albertUnlocked}});
        WriteFile(ConfigurationManager::kUnlockedFilename, unlocked);
    }
    void ExpectSomeGamesSettings(const ConfigurationManager& c) {
        EXPECT_FALSE(c.sound());
        EXPECT_FALSE(c.isTiltControl());
        EXPECT_EQ(c.newsIndex(), 2);
    }
    // The exception names the file a test has damaged or removed, whose values are then not
    // checked. Naming the settings file skips nothing here, since no progress is kept in it.
    void ExpectSomeGamesProgress(const ConfigurationManager& c, std::string_view except = "") {
        if (except != ConfigurationManager::kHighscoreFilename) {
            EXPECT_EQ(c.GetHighScore(Level::Wilbur), 1500);
            EXPECT_EQ(c.GetHighScore(Level::Bjorn), 900);
            EXPECT_EQ(c.GetTotalHighscore(), 2400);
        }
        if (except != ConfigurationManager::kUnlockedFilename) {
            EXPECT_TRUE(c.GetIsUnlocked(Level::Bjorn, Stage::One));
        }
        if (except != ConfigurationManager::kBeatenFilename) {
            EXPECT_TRUE(c.GetIsBeaten(Level::Wilbur, Stage::Two));
        }
    }

    // Declared first, so it is destroyed last, after the log and the state the callbacks use.
    test::TempFolder folder;
    // Captures from the start of the test and is not emptied by a restart; a message logged at two
    // loads counts twice.
    LogCapture log;
    int reviewResets = 0;
    std::time_t clock = 1798761600;  // 2027-01-01 00:00:00 UTC, a minute more at every look
};

TEST_F(ConfigurationManagerTest, AFirstRunHasTheDefaultsAndWritesNothing) {
    // Vibration is the one default that follows the device. The second round starts on the folder
    // the first one left, so it would also notice a file written by the first.
    for (bool canVibrate : {false, true}) {
        auto setup = MakeSetup();
        setup.deviceCanVibrate = canVibrate;
        auto& c = Restart(std::move(setup));
        Settings expected;
        expected.vibrate = canVibrate;
        EXPECT_EQ(c.settings(), expected);
        EXPECT_TRUE(c.sound() && c.music() && c.isTiltControl() && c.isLowSensitivity() && c.isRightHanded());
        EXPECT_TRUE(c.aimTrail());
        EXPECT_FALSE(c.batteryMode());
        EXPECT_EQ(c.askForReview_dateOfLastRequest(), ConfigurationManager::kEarliestDate);
        for (Level level : kAllLevels) {
            EXPECT_EQ(c.GetHighScore(level), 0);
            for (Stage stage : kAllStages) {
                EXPECT_FALSE(c.GetIsUnlocked(level, stage));
                EXPECT_FALSE(c.GetIsBeaten(level, stage));
            }
        }
        EXPECT_EQ(c.GetTotalHighscore(), 0);
        EXPECT_EQ(c.GetFirstNonBeatenStage(Level::Wilbur), Stage::One);
    }
    // Only the lock the store holds on its folder.
    for (auto& e : std::filesystem::directory_iterator(folder.path())) EXPECT_EQ(e.path().filename(), FolderLock::kFileName);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(ConfigurationManagerTest, EverySettingAndTheProgressSurviveARestart) {
    auto& c = Restart();
    const Settings want = ChangedSettings();
    c.SetHasShownKeepTargetUpTip(want.hasShownKeepTargetUpTip);
    c.SetIsRightHanded(want.isRightHanded);
    c.SetAskedHandedness(want.askedHandedness);
    c.SetHasShownTutorial(want.hasShownTutorial);
    c.SetVibrate(want.vibrate);
    c.SetSound(want.sound);
    c.SetIsLowSensitivity(want.isLowSensitivity);
    c.SetIsHorizTiltReversed(want.isHorizTiltReversed);
    c.SetIsVertTiltReversed(want.isVertTiltReversed);
    c.SetMusic(want.music);
    c.SetNewsIndex(want.newsIndex);
    c.SetZeroAngleX(want.zeroAngleX);
    c.SetZeroAngleY(want.zeroAngleY);
    c.SetZeroAngleZ(want.zeroAngleZ);
    c.SetAskForReview_hasUserDeclinedToRate(want.askForReview_hasUserDeclinedToRate);
    c.SetAskForReview_hasUserRatedCurrentVersion(want.askForReview_hasUserRatedCurrentVersion);
    c.SetAskForReview_dateOfLastRequest(
        ConfigurationManager::Date{std::chrono::seconds{want.askForReview_dateOfLastRequest}});
    c.SetAskForReview_stagesPlayed(want.askForReview_stagesPlayed);
    c.SetHasShownMessage_Fox(want.hasShownMessage_Fox);
    c.SetHasShownMessage_YourChallengeBegins(want.hasShownMessage_YourChallengeBegins);
    c.SetHasShownMessage_DrawBowSlowDown(want.hasShownMessage_DrawBowSlowDown);
    c.SetHasShownMessage_VerticalTilt(want.hasShownMessage_VerticalTilt);
    c.SetHasShownMessage_HorizontalTilt(want.hasShownMessage_HorizontalTilt);
    c.SetHasShownMessage_ViewControls(want.hasShownMessage_ViewControls);
    c.SetHasShownMessage_CancelShot(want.hasShownMessage_CancelShot);
    c.SetIsTiltControl(want.isTiltControl);
    c.SetHasShownFingerControlTutorial(want.hasShownFingerControlTutorial);
    c.SetHasShownFingerControlTip(want.hasShownFingerControlTip);
    c.SetHasStartedToPlayWilbur(want.hasStartedToPlayWilbur);
    c.SetAimTrail(want.aimTrail);
    c.SetReviewPrompt_launches(want.reviewPrompt_launches);
    c.SetReviewPrompt_dateOfFirstLaunch(
        ConfigurationManager::Date{std::chrono::seconds{want.reviewPrompt_dateOfFirstLaunch}});
    c.SetReviewPrompt_dateOfLastPrompt(ConfigurationManager::Date{std::chrono::seconds{want.reviewPrompt_dateOfLastPrompt}});
    c.SetBatteryMode(want.batteryMode);
    EXPECT_EQ(c.settings(), want);  // each setter sets its own field
    // Unlocking stage two but beating stage one gives the two files opposite contents. If the
    // files or the stages were mixed up, the checks after the restart would fail. The scores
    // differ by level for the same reason.
    for (Level level : kAllLevels) {
        c.SetHighScore(level, 100 + int32_t(level));
        c.SetIsUnlocked(level, Stage::Two, true);
        c.SetIsBeaten(level, Stage::One, true);
    }
    c.SetTotalScore();

    auto& after = Restart();
    EXPECT_EQ(after.settings(), want);
    for (Level level : kAllLevels) {
        EXPECT_EQ(after.GetHighScore(level), 100 + int32_t(level));
        EXPECT_TRUE(after.GetIsUnlocked(level, Stage::Two));
        EXPECT_FALSE(after.GetIsUnlocked(level, Stage::One));
        EXPECT_TRUE(after.GetIsBeaten(level, Stage::One));
        EXPECT_FALSE(after.GetIsBeaten(level, Stage::Two));
    }
    // The five opponents' scores add up to 510. The tutorial was given a score in the loop as
    // well, but it is not part of the total.
    EXPECT_EQ(after.GetTotalHighscore(), 100 + 101 + 102 + 103 + 104);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(ConfigurationManagerTest, TheFilesHoldEverySettingUnderItsNameAndTheProgressKeys) {
    auto& c = Restart();
    // One changed setting is enough to write all four files, which the rest of the test reads
    // back.
    c.SetMusic(false);
    SaveData config = ReadFile(ConfigurationManager::kSaveGameFilename);
    EXPECT_EQ(config.Get<int32_t>("version").value(), 9);
    EXPECT_FALSE(config.Get<bool>("music").value());
    // Exactly the tags a hand-made file of every setting has.
    SaveData expected = SettingsFile(c.settings(), 9);
    // Compares tags, types and values both ways: a tag the store writes but SettingsFile lacks
    // fails here just as a tag the store forgot does.
    EXPECT_EQ(config.values(), expected.values());

    auto highscores = ReadFile(ConfigurationManager::kHighscoreFilename).GetWholeFile<SaveIntDictionary>();
    ASSERT_TRUE(highscores) << highscores.error();
    // Six levels and the total. The stage files below hold 6 levels x 2 stages = 12 keys. Keys are
    // written even when their value is still 0 or false.
    EXPECT_EQ(highscores->size(), 7u);
    for (auto key : {"Wilbur", "Bjorn", "Fitzroy", "Albert", "Leonard", "Tutorial", "Total"}) {
        EXPECT_TRUE(highscores->contains(key)) << key;
    }
    for (auto name : {ConfigurationManager::kUnlockedFilename, ConfigurationManager::kBeatenFilename}) {
        auto stages = ReadFile(name).GetWholeFile<SaveBoolDictionary>();
        ASSERT_TRUE(stages) << stages.error();
        EXPECT_EQ(stages->size(), 12u);
        EXPECT_TRUE(stages->contains("Wilbur_One") && stages->contains("Leonard_Two") && stages->contains("Tutorial_Two"));
    }
}

TEST_F(ConfigurationManagerTest, TheFirstNonBeatenStage) {
    struct Case {
        bool oneBeaten, twoBeaten;
        Stage expected;
    };
    // The answer is Two in one case, when One is beaten and Two is not. With both beaten it goes
    // back to One, and a beaten Two does not hide an unbeaten One.
    const Case cases[] = {{false, false, Stage::One}, {true, false, Stage::Two}, {true, true, Stage::One},
                          {false, true, Stage::One}};
    auto& c = Restart();
    for (const Case& k : cases) {
        c.SetIsBeaten(Level::Bjorn, Stage::One, k.oneBeaten);
        c.SetIsBeaten(Level::Bjorn, Stage::Two, k.twoBeaten);
        EXPECT_EQ(c.GetFirstNonBeatenStage(Level::Bjorn), k.expected) << k.oneBeaten << k.twoBeaten;
        // Nothing is beaten for Albert, so the changes made to Bjorn must not show here.
        EXPECT_EQ(c.GetFirstNonBeatenStage(Level::Albert), Stage::One);
    }
}

TEST_F(ConfigurationManagerTest, TheTotalScoreLeavesOutTheTutorial) {
    auto& c = Restart();
    c.SetHighScore(Level::Tutorial, 5000);
    c.SetHighScore(Level::Wilbur, 10);
    c.SetHighScore(Level::Leonard, 20);
    // 10 + 20; the tutorial's 5000 would give 5030. GetTotalScore adds up the scores now, while
    // GetTotalHighscore returns the stored figure.
    EXPECT_EQ(c.GetTotalScore(), 30);
    EXPECT_EQ(c.GetTotalHighscore(), 0);  // stored only by SetTotalScore
    c.SetTotalScore();
    EXPECT_EQ(c.GetTotalHighscore(), 30);
    // Five huge scores do not wrap around.
    for (Level level : kOpponentLevels) c.SetHighScore(level, std::numeric_limits<int32_t>::max());
    // Five times 2147483647 is 10737418235, more than an int32_t can hold, so the sum stops at the
    // largest value.
    EXPECT_EQ(c.GetTotalScore(), std::numeric_limits<int32_t>::max());
}

TEST_F(ConfigurationManagerTest, YesNoSettingsByNameGoThroughTheSetters) {
    auto& c = Restart();
    for (auto name : {"vibrate", "sound", "music", "isRightHanded", "isTiltControl", "isLowSensitivity",
                      "isHorizTiltReversed", "isVertTiltReversed", "aimTrail", "batteryMode"}) {
        SCOPED_TRACE(name);
        // Each setting is flipped from whatever it holds, so the test does not depend on the
        // defaults.
        auto before = c.GetBoolSetting(name);
        ASSERT_TRUE(before.has_value());
        EXPECT_TRUE(c.SetBoolSetting(name, !*before));
        EXPECT_EQ(c.GetBoolSetting(name), !*before);
        // The file is read after each change: setting by name saves at once, under the same name
        // as its tag.
        EXPECT_EQ(ReadFile(ConfigurationManager::kSaveGameFilename).Get<bool>(name).value(), !*before);
    }
    EXPECT_FALSE(c.music());
    EXPECT_FALSE(c.isTiltControl());
    EXPECT_TRUE(log.lines().empty());

    // One name is unknown and the other belongs to a setting that holds a number. Both are refused
    // alike, and the number must stay untouched.
    for (auto name : {"musik", "newsIndex"}) {
        EXPECT_FALSE(c.GetBoolSetting(name).has_value());
        EXPECT_FALSE(c.SetBoolSetting(name, true));
    }
    // One warning from the getter and one from the setter.
    EXPECT_EQ(log.Count(LogLevel::Warning, "There is no yes/no setting named \"musik\""), 2);
    EXPECT_EQ(c.newsIndex(), 0);
}

TEST_F(ConfigurationManagerTest, TheChangeEventIsRaisedOnRequestOnly) {
    auto& c = Restart();
    int raised = 0;
    Subscription sub = c.OnConfigurationChanged.Subscribe([&] { ++raised; });
    // Changing a setting and announcing it are separate steps. A caller that wants listeners such
    // as BatteryMode to follow must send the event itself, and may do so once after several
    // changes.
    c.SetBoolSetting("music", false);
    EXPECT_EQ(raised, 0);
    c.SendOnConfigurationChangedEvent();
    EXPECT_EQ(raised, 1);
}

TEST_F(ConfigurationManagerTest, AVersion8FileIsLoadedThenUpdated) {
    Settings old = ChangedSettings();
    // All four files are put in place, because a single progress file missing beside the settings
    // would be logged as a load error and spoil the count below.
    WriteFile(ConfigurationManager::kSaveGameFilename, SettingsFile(old, 8));
    SaveData scores;
    scores.SetWholeFile(SaveIntDictionary{{"Wilbur", 700}});
    WriteFile(ConfigurationManager::kHighscoreFilename, scores);
    SaveData stages;
    stages.SetWholeFile(SaveBoolDictionary{{"Wilbur_One", true}});
    WriteFile(ConfigurationManager::kUnlockedFilename, stages);
    WriteFile(ConfigurationManager::kBeatenFilename, stages);

    auto& c = Restart();
    // The update clears part of the review record, not all of it. Starting from the old values
    // shows that the refusal to rate and the date of the last request stay as they were.
    Settings expected = old;
    expected.askForReview_hasUserRatedCurrentVersion = false;
    expected.askForReview_stagesPlayed = 0;
    expected.newsIndex = 0;
    // The game's own review prompt forgets its record too.
    expected.reviewPrompt_launches = 0;
    expected.reviewPrompt_dateOfFirstLaunch = ConfigurationManager::kEarliestDate.time_since_epoch().count();
    expected.reviewPrompt_dateOfLastPrompt = ConfigurationManager::kEarliestDate.time_since_epoch().count();
    EXPECT_EQ(c.settings(), expected);
    EXPECT_EQ(c.GetHighScore(Level::Wilbur), 700);
    EXPECT_TRUE(c.GetIsBeaten(Level::Wilbur, Stage::One));
    EXPECT_EQ(reviewResets, 1);
    EXPECT_EQ(log.Count(kLoadError), 0);

    SaveData written = ReadFile(ConfigurationManager::kSaveGameFilename);
    EXPECT_EQ(written.Get<int32_t>("version").value(), 9);
    EXPECT_EQ(written.Get<int32_t>("askForReview_stagesPlayed").value(), 0);
    // A current file is not updated again.
    Restart();
    // The first load saved the file as version 9, so the second load finds nothing to update and
    // the count stays at 1.
    EXPECT_EQ(reviewResets, 1);
    EXPECT_EQ(ConfigurationManager::Instance().settings(), expected);
}

TEST_F(ConfigurationManagerTest, AMissingTagKeepsItsDefaultAndEverythingElseIsRead) {
    Settings stored = ChangedSettings();
    SaveData file = SettingsFile(stored, 8);
    SaveData withoutTilt;
    for (auto& [tag, value] : file.values()) {
        // The value is a variant, and visiting it hands Set the concrete type, so the copied tag
        // keeps the type it had.
        if (tag != "isTiltControl") std::visit([&](auto& v) { withoutTilt.Set(tag, v); }, value);
    }
    WriteFile(ConfigurationManager::kSaveGameFilename, withoutTilt);
    auto& first = Restart();
    PlaySomeGames(first);  // writes all four files, the settings file whole again
    // The games just played wrote a complete settings file, so the incomplete one is put back
    // before the load under test.
    WriteFile(ConfigurationManager::kSaveGameFilename, withoutTilt);

    auto& c = Restart();
    // The file says version 8, yet newsIndex stays 3 and the stages played stay 17. The update
    // would have set both to 0, but it does not run when a tag could not be read.
    Settings expected = stored;
    expected.isTiltControl = true;  // the default
    EXPECT_EQ(c.settings(), expected);
    ExpectSomeGamesProgress(c);
    // Once for each of the two loads of the incomplete file. The message names both the tag and
    // the file.
    EXPECT_EQ(log.Count(LogLevel::Error, std::string(kLoadError) + "the tag \"isTiltControl\" is missing in " +
                                             PathOf(ConfigurationManager::kSaveGameFilename)),
              2);
    EXPECT_EQ(reviewResets, 0);  // no version update after a failed read
    EXPECT_FALSE(SaveFile::Exists(PathOf(ConfigurationManager::kSaveGameFilename) + ".damaged"));
}

TEST_F(ConfigurationManagerTest, AFileFromBeforeTheAimTrailLoadsWholeWithTheTrailOn) {
    Settings stored = ChangedSettings();
    SaveData file = SettingsFile(stored, 8);
    SaveData older;
    for (auto& [tag, value] : file.values()) {
        // These two tags may be absent without a load error. Leaving out isTiltControl in the test
        // before this one is an error, so the tags are not all treated alike.
        if (tag != "aimTrail" && tag != "batteryMode") std::visit([&](auto& v) { older.Set(tag, v); }, value);
    }
    // Played before the older settings file is written, since each save would replace that file
    // with a complete one.
    PlaySomeGames(Restart());  // the progress files
    WriteFile(ConfigurationManager::kSaveGameFilename, older);

    auto& c = Restart();
    EXPECT_TRUE(c.aimTrail());
    EXPECT_FALSE(c.batteryMode());
    EXPECT_FALSE(c.isRightHanded()) << "the tags are read as ever";
    ExpectSomeGamesProgress(c);
    EXPECT_EQ(log.Count(kLoadError), 0) << "an older file is not a damaged one";
    EXPECT_EQ(reviewResets, 1) << "so the version update still runs";
    // Switched off, it is written and read back.
    c.SetAimTrail(false);
    EXPECT_FALSE(ReadFile(ConfigurationManager::kSaveGameFilename).Get<bool>("aimTrail").value());
    EXPECT_FALSE(Restart().aimTrail());
}

TEST_F(ConfigurationManagerTest, ASettingOfAnotherTypeOrNotFiniteKeepsItsDefault) {
    SaveData file = SettingsFile(ChangedSettings(), 9);
    // Three values that cannot be taken as they stand: a number where yes or no is expected, an
    // angle that is not a number, and a date far below the earliest one. The first two fall back
    // to the default with an error, and the date is moved to the limit.
    file.Set("music", int32_t(0));
    file.Set("zeroAngleY", std::numeric_limits<float>::quiet_NaN());
    file.Set("askForReview_dateOfLastRequest", std::numeric_limits<int64_t>::min());
    WriteFile(ConfigurationManager::kSaveGameFilename, file);

    auto& c = Restart();
    EXPECT_TRUE(c.music());
    EXPECT_EQ(c.zeroAngleY(), Settings{}.zeroAngleY);
    EXPECT_EQ(c.zeroAngleX(), ChangedSettings().zeroAngleX);
    EXPECT_EQ(c.askForReview_dateOfLastRequest(), ConfigurationManager::kEarliestDate);  // clamped, not wrapped
    EXPECT_EQ(log.Count(LogLevel::Error, "\"music\" in"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "\"zeroAngleY\" in"), 1);

    // The setter guards the value as well, so a bad reading from calibration never reaches the
    // file. The earlier value of 0.125 stays, and the refusal is a warning, not a load error.
    c.SetZeroAngleX(std::numeric_limits<float>::infinity());
    EXPECT_EQ(c.zeroAngleX(), ChangedSettings().zeroAngleX);
    EXPECT_EQ(log.Count(LogLevel::Warning, "Refused a calibration value for zeroAngleX"), 1);
}

// One damaged file of the four, damaged one way: what could be read survives the next save, and the
// damaged file stays on disk beside it.
struct DamageCase {
    // One of the store's file name constants. It is a view, so the text behind it must outlive the
    // test run.
    std::string_view file;
    const char* damage;
};

// GoogleTest finds this function by the argument's type and uses it to name the case in its
// messages, where it would otherwise print raw bytes.
void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.file << " " << c.damage; }

// Joins the fixture with a parameter, so the damage tests use the same folder, log and helpers as
// the others.
class DamagedFileTest : public ConfigurationManagerTest, public ::testing::WithParamInterface<DamageCase> {};

// For a file of 100 bytes, "flipped" changes one bit of byte 50 and keeps the length, while
// "truncated" keeps the first 93. The input must be longer than 7 bytes. Any other word gives an
// empty file.
std::string Damaged(const std::string& bytes, std::string_view how) {
    if (how == "flipped") {
        std::string s = bytes;
        s[s.size() / 2] = char(s[s.size() / 2] ^ 0x20);
        return s;
    }
    if (how == "truncated") return bytes.substr(0, bytes.size() - 7);
    return "";  // emptied
}

TEST_P(DamagedFileTest, LosesNoProgressAndKeepsTheOriginal) {
    const auto [file, damage] = GetParam();
    PlaySomeGames(Restart());
    const std::string path = PathOf(file);
    const std::string bad = Damaged(ReadBytes(path), damage);
    WriteBytes(path, bad);

    auto& c = Restart();
    // Exactly one error, for the damaged file. The other three still load, as the two Expect
    // helpers confirm.
    EXPECT_EQ(log.Count(LogLevel::Error, std::string(kLoadError) + path), 1);
    const std::vector<std::string> copies = CopiesOf(file);
    // An ASSERT, because the next line reads the first element.
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(ReadBytes(copies[0]), bad);
    // The message is checked up to the date. The time of day after it depends on how often the
    // clock has been read.
    EXPECT_EQ(log.Count(LogLevel::Warning, "Kept the unreadable file " + path + " as " + path + ".damaged-20270101-"), 1);
    if (file != ConfigurationManager::kSaveGameFilename) ExpectSomeGamesSettings(c);
    ExpectSomeGamesProgress(c, file);

    // The next change rewrites all four files from what was read.
    c.SetMusic(false);
    auto& after = Restart();
    EXPECT_FALSE(after.music());
    if (file != ConfigurationManager::kSaveGameFilename) ExpectSomeGamesSettings(after);
    ExpectSomeGamesProgress(after, file);
    // The save put a good file in place, so this load sets nothing more aside and the one copy
    // keeps its bytes.
    EXPECT_EQ(CopiesOf(file), copies);
    EXPECT_EQ(ReadBytes(copies[0]), bad);
    // Errors quote paths and tags, and this makes sure that no line quotes the password.
    for (auto& line : log.lines()) EXPECT_EQ(line.text.find(kTestPassword), std::string::npos) << line.text;
}

INSTANTIATE_TEST_SUITE_P(
    EveryFileEveryDamage, DamagedFileTest,
    ::testing::Values(DamageCase{ConfigurationManager::kSaveGameFilename, "flipped"},
                      DamageCase{ConfigurationManager::kSaveGameFilename, "truncated"},
                      DamageCase{ConfigurationManager::kSaveGameFilename, "emptied"},
                      DamageCase{ConfigurationManager::kHighscoreFilename, "flipped"},
                      DamageCase{ConfigurationManager::kHighscoreFilename, "truncated"},
                      DamageCase{ConfigurationManager::kHighscoreFilename, "emptied"},
                      DamageCase{ConfigurationManager::kUnlockedFilename, "flipped"},
                      DamageCase{ConfigurationManager::kUnlockedFilename, "emptied"},
                      DamageCase{ConfigurationManager::kBeatenFilename, "truncated"}),
    [](const ::testing::TestParamInfo<DamageCase>& c) {
        // GoogleTest accepts only letters, digits and underscores in a test name, so the leading
        // separator and everything from the dot on are cut off. For "/abc.x" the dot is at 4 and
        // substr(1, 3) gives "abc". The damage is added because names must be unique within the
        // suite.
        return std::string(c.param.file.substr(1, c.param.file.find('.') - 1)) + "_" + c.param.damage;
    });

TEST_F(ConfigurationManagerTest, FilesUnderAnotherPasswordAreKeptAside) {
    PlaySomeGames(Restart());
    auto setup = MakeSetup();
    setup.savePassword = "another password";
    auto& c = Restart(std::move(setup));
    EXPECT_EQ(c.settings(), Settings{});
    // One error for each file. A wrong password looks the same as damage to the store, so the
    // files are set aside and not overwritten.
    EXPECT_EQ(log.Count(LogLevel::Error, kLoadError), 4);
    for (auto name : {ConfigurationManager::kSaveGameFilename, ConfigurationManager::kHighscoreFilename,
                      ConfigurationManager::kUnlockedFilename, ConfigurationManager::kBeatenFilename}) {
        EXPECT_EQ(CopiesOf(name).size(), 1u) << name;
    }
    // Going back to the right password finds the kept copies intact.
    std::filesystem::rename(CopiesOf(ConfigurationManager::kHighscoreFilename).at(0),
                            PathOf(ConfigurationManager::kHighscoreFilename));
    // Only the copy of the scores was moved back under its own name. That file alone is enough to
    // read the scores again.
    EXPECT_EQ(Restart().GetHighScore(Level::Wilbur), 1500);
}

TEST_F(ConfigurationManagerTest, TheBuiltInPasswordIsUsedWhenNoneIsSet) {
    auto setup = MakeSetup();
    setup.savePassword.clear();
    Restart(setup).SetSound(false);
    // Sound is on by default, so false can only have come from the file: both starts used the same
    // password. The next check shows that it was not the one from these tests.
    EXPECT_FALSE(Restart(setup).sound());
    EXPECT_FALSE(SaveFile::Read(PathOf(ConfigurationManager::kSaveGameFilename), kTestPassword));
}

TEST_F(ConfigurationManagerTest, AnUnreadableFileThatCannotBeMovedAsideIsNeverOverwritten) {
    PlaySomeGames(Restart());
    const std::string path = PathOf(ConfigurationManager::kHighscoreFilename);
    WriteBytes(path, "garbage");
    // Every name for a copy at this moment is taken.
    auto setup = MakeSetup();
    // The clock stands still here. With the fixture's moving clock the store would reach a stamp
    // that is not taken.
    setup.now = [] { return std::time_t(1798761600); };
    // A file cannot be renamed over a directory. The plain name and the numbered ones from .2 to
    // .100 are blocked this way, and the stamp is the fixed moment in UTC.
    std::filesystem::create_directory(path + ".damaged-20270101-000000");
    for (int n = 2; n <= 100; ++n) std::filesystem::create_directory(path + ".damaged-20270101-000000." + std::to_string(n));

    auto& c = Restart(setup);
    EXPECT_EQ(log.Count(LogLevel::Error, "Could not keep the unreadable file " + path + " aside"), 1);
    c.SetHighScore(Level::Albert, 50);
    // The new score is given up rather than written over bytes that exist nowhere else. The other
    // files are unaffected and load again below.
    EXPECT_EQ(ReadBytes(path), "garbage");
    ExpectSomeGamesProgress(Restart(setup), ConfigurationManager::kHighscoreFilename);
}

TEST_F(ConfigurationManagerTest, ASecondDamageKeepsTheFirstCopy) {
    PlaySomeGames(Restart());
    const std::string path = PathOf(ConfigurationManager::kBeatenFilename);
    WriteBytes(path, "first");
    // This load moves the first damage aside, and the save that follows writes a good file in its
    // place, which the second damage then hits.
    Restart().SetSound(true);
    WriteBytes(path, "second");
    Restart();
    const std::vector<std::string> copies = CopiesOf(ConfigurationManager::kBeatenFilename);
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_EQ(ReadBytes(copies[0]), "first");
    EXPECT_EQ(ReadBytes(copies[1]), "second");
}

// However often a file is damaged, a free name for its copy exists, so its next save always lands;
// only the latest few copies are kept.
TEST_F(ConfigurationManagerTest, EveryDamageIsKeptAsideAndTheNextHighScoreStillSaves) {
    PlaySomeGames(Restart());
    const std::string path = PathOf(ConfigurationManager::kHighscoreFilename);
    for (int32_t damage = 1; damage <= 12; ++damage) {
        SCOPED_TRACE(damage);
        WriteBytes(path, "damage " + std::to_string(damage));
        // Two starts in each round. The first moves the damaged file aside and saves a new score,
        // the second proves that the score reached the disk.
        Restart().SetHighScore(Level::Fitzroy, 100 * damage);
        EXPECT_EQ(Restart().GetHighScore(Level::Fitzroy), 100 * damage);
    }
    const std::vector<std::string> copies = CopiesOf(ConfigurationManager::kHighscoreFilename);
    ASSERT_EQ(copies.size(), size_t(ConfigurationManager::kKeptDamagedCopies));
    // Of 12 copies the newest five are left, numbers 8 to 12; the older ones were removed along
    // the way.
    EXPECT_EQ(ReadBytes(copies.front()), "damage 8");
    EXPECT_EQ(ReadBytes(copies.back()), "damage 12");
}

TEST_F(ConfigurationManagerTest, ProgressWithoutASettingsFileIsKept) {
    PlaySomeGames(Restart());
    std::filesystem::remove(PathOf(ConfigurationManager::kSaveGameFilename));
    auto& c = Restart();
    // A warning and not a load error, since the progress can still be read. The settings are back
    // at their defaults, so sound, which the games had switched off, is on.
    EXPECT_EQ(log.Count(LogLevel::Warning, "The settings file"), 1);
    EXPECT_TRUE(c.sound());
    ExpectSomeGamesProgress(c);
    c.SetMusic(false);
    ExpectSomeGamesProgress(Restart());
}

TEST_F(ConfigurationManagerTest, AProgressFileLackingKeysKeepsTheInitialValuesForThem) {
    PlaySomeGames(Restart());
    SaveData partial;
    // Replaces the whole file, so Wilbur's 1500 and the stored total are gone, and one key is not
    // a level at all.
    partial.SetWholeFile(SaveIntDictionary{{"Bjorn", 42}, {"Unknown", 7}});
    WriteFile(ConfigurationManager::kHighscoreFilename, partial);

    auto& c = Restart();
    EXPECT_EQ(c.GetHighScore(Level::Bjorn), 42);
    EXPECT_EQ(c.GetHighScore(Level::Wilbur), 0);
    // The total is not worked out from Bjorn's 42. It is a stored figure, and its key is missing.
    EXPECT_EQ(c.GetTotalHighscore(), 0);
    // A change to a setting rewrites the scores file too, so this is enough to see how an
    // incomplete file is completed.
    c.SetSound(true);
    auto written = ReadFile(ConfigurationManager::kHighscoreFilename).GetWholeFile<SaveIntDictionary>();
    ASSERT_TRUE(written);
    EXPECT_EQ(written->size(), 8u);  // every key, and the one the game does not know
    EXPECT_EQ(written->at("Unknown"), 7);
}

TEST_F(ConfigurationManagerTest, AProgressFileMissingBesideASettingsFileIsReported) {
    PlaySomeGames(Restart());
    std::filesystem::remove(PathOf(ConfigurationManager::kUnlockedFilename));
    auto& c = Restart();
    // One progress file missing out of three is an error. When all three are missing beside the
    // settings, the store takes it for a first save cut short and logs nothing, as a later test
    // shows.
    EXPECT_EQ(log.Count(LogLevel::Error, std::string(kLoadError) + PathOf(ConfigurationManager::kUnlockedFilename) +
                                             " does not exist"),
              1);
    ExpectSomeGamesSettings(c);
    ExpectSomeGamesProgress(c, ConfigurationManager::kUnlockedFilename);
}

TEST_F(ConfigurationManagerTest, APipeInTheFolderNeitherHangsTheStartNorStopsTheSaves) {
    PlaySomeGames(Restart());
    const std::string path = PathOf(ConfigurationManager::kSaveGameFilename);
    std::filesystem::remove(path);
    // A plain open of a pipe for reading waits until someone opens it for writing. The store has
    // to notice that this is no regular file before it tries to read it.
    test::MakePipe(path);
    // An ASSERT, so that a start which hangs ends the test here. The store was built inside the
    // callback, so the lines below ask for it through Instance.
    ASSERT_TRUE(test::FinishesWithoutWaitingOn(path, [&] { Restart(); }));
    EXPECT_EQ(log.Count(LogLevel::Error, std::string(kLoadError) + path + " cannot be read: it is not a regular file"), 1);
    ExpectSomeGamesProgress(ConfigurationManager::Instance());
    ConfigurationManager::Instance().SetMusic(false);
    EXPECT_TRUE(SaveFile::Exists(path));
    EXPECT_FALSE(Restart().music());
    EXPECT_EQ(CopiesOf(ConfigurationManager::kSaveGameFilename).size(), 1u) << "the pipe, moved aside";
}

TEST_F(ConfigurationManagerTest, ASecondGameOnTheFolderPlaysWithoutSavingUntilTheFolderIsFree) {
    PlaySomeGames(Restart());
    // Reset without Instance leaves the folder free and no store built, so the lock below can be
    // taken first. The setup waits for the next Instance call.
    ConfigurationManager::Reset(MakeSetup());
    // Kept in an optional so that it can be let go in the middle of the test. Take returns an
    // object even when it fails to get the lock, which is why held is checked.
    std::optional<FolderLock> other = FolderLock::Take(folder.path());  // the game in the window
    ASSERT_TRUE(other->held());
    auto& c = ConfigurationManager::Instance();
    EXPECT_FALSE(c.savesEnabled());
    // Loading works without the lock; only saving is held back.
    ExpectSomeGamesProgress(c);
    EXPECT_EQ(log.Count(LogLevel::Warning, "Another game is using the data folder " + folder.path().string() +
                                               "; this one plays without saving"),
              1);
    WriteOthersProgress(7000, true);
    const std::string scoresOnDisk = ReadBytes(PathOf(ConfigurationManager::kHighscoreFilename));
    const std::string settingsOnDisk = ReadBytes(PathOf(ConfigurationManager::kSaveGameFilename));
    for (int round = 0; round < 3; ++round) {
        // 6701 beats this game's own 1500 but not the 7000 on disk. Three rounds of changes try to
        // save and must neither touch the files nor repeat the warning.
        c.SetHighScore(Level::Wilbur, 6701);
        c.SetMusic(false);
    }
    EXPECT_EQ(ReadBytes(PathOf(ConfigurationManager::kHighscoreFilename)), scoresOnDisk);
    EXPECT_EQ(ReadBytes(PathOf(ConfigurationManager::kSaveGameFilename)), settingsOnDisk);
    EXPECT_EQ(log.Count(LogLevel::Warning, "Another game is using"), 1) << "said once";

    // Once the other game ends, this one saves again, and lowers nothing the other one saved.
    other.reset();
    // A save tries for the lock again. Now it succeeds, and the files are merged with what this
    // game holds: Wilbur takes the 7000 from disk over 6701, and Bjorn's 950 replaces 900. The
    // music setting changed while the folder was taken is saved along with them.
    c.SetHighScore(Level::Bjorn, 950);
    EXPECT_TRUE(c.savesEnabled());
    EXPECT_EQ(log.Count(LogLevel::Message, "is free again"), 1);
    auto& after = Restart();
    EXPECT_EQ(after.GetHighScore(Level::Wilbur), 7000);
    EXPECT_EQ(after.GetHighScore(Level::Bjorn), 950);
    EXPECT_TRUE(after.GetIsUnlocked(Level::Albert, Stage::One));
    EXPECT_FALSE(after.music());
}

TEST_F(ConfigurationManagerTest, ProgressSavedMeanwhileByAnotherProgramIsNeverLowered) {
    struct Case {
        int32_t wilburOnDisk;
        bool albertUnlockedOnDisk;
        int32_t wilburAfter;
    };
    // The higher score wins whichever side it is on: 7000 on disk beats 1500 in memory, and 1500
    // in memory beats 100 on disk.
    const Case cases[] = {{7000, true, 7000}, {100, false, 1500}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.wilburOnDisk);
        // Empties the folder, so that the second case does not start from the progress of the
        // first.
        for (auto& e : std::filesystem::directory_iterator(folder.path())) std::filesystem::remove(e.path());
        auto& c = Restart();
        PlaySomeGames(c);  // Wilbur 1500, Wilbur_Two beaten
        WriteOthersProgress(k.wilburOnDisk, k.albertUnlockedOnDisk);
        SaveData beaten;
        // A stage counts as beaten if either side says so. Wilbur_Two is true in memory and false
        // on disk, Fitzroy_One is on disk alone, and both must come out true.
        beaten.SetWholeFile(SaveBoolDictionary{{"Wilbur_Two", false}, {"Fitzroy_One", true}});
        WriteFile(ConfigurationManager::kBeatenFilename, beaten);

        c.SetSound(true);  // any save
        // Checked before the restart: the save brings the higher value into the running game, not
        // just into the file.
        EXPECT_EQ(c.GetHighScore(Level::Wilbur), k.wilburAfter);
        auto& after = Restart();
        EXPECT_EQ(after.GetHighScore(Level::Wilbur), k.wilburAfter);
        EXPECT_EQ(after.GetIsUnlocked(Level::Albert, Stage::One), k.albertUnlockedOnDisk);
        EXPECT_TRUE(after.GetIsUnlocked(Level::Bjorn, Stage::One)) << "this game's unlock stays";
        EXPECT_TRUE(after.GetIsBeaten(Level::Wilbur, Stage::Two)) << "beaten in this game";
        EXPECT_TRUE(after.GetIsBeaten(Level::Fitzroy, Stage::One)) << "beaten in the other";
    }
}

TEST_F(ConfigurationManagerTest, TheLeftoversOfInterruptedSavesGoAtTheStartUnlessAnotherGameIsSaving) {
    PlaySomeGames(Restart());
    // Frees the folder without building a store, so the leftovers can be laid out and another lock
    // taken before the next load.
    ConfigurationManager::Reset(MakeSetup());
    const std::string leftovers[] = {PathOf(ConfigurationManager::kSaveGameFilename) + ".tmp.Ab12Cd",
                                     PathOf(ConfigurationManager::kBeatenFilename) + ".tmp.zzzzzz"};
    for (const std::string& path : leftovers) WriteBytes(path, "half a save");
    {
        // Held until the end of this block, so the restart after it finds the folder free.
        FolderLock other = FolderLock::Take(folder.path());
        // Called for the load alone. Without the lock the store cannot tell a leftover from a save
        // still being written, so it must not remove either file.
        ConfigurationManager::Instance();
        for (const std::string& path : leftovers) EXPECT_TRUE(SaveFile::Present(path)) << "the other game's, perhaps";
    }
    Restart();
    for (const std::string& path : leftovers) EXPECT_FALSE(SaveFile::Present(path)) << path;
    // One message for both files, from the start that held the lock.
    EXPECT_EQ(log.Count(LogLevel::Message, "Removed 2 temporary files that an interrupted save left in"), 1);
    ExpectSomeGamesProgress(ConfigurationManager::Instance());
}

// The first save writes the progress, then the settings; a run cut short in between (by this or an
// older version, which wrote the settings first) is a fresh start, not damage.
TEST_F(ConfigurationManagerTest, AFirstSaveCutShortReadsAsAFreshStart) {
    struct Case {
        const char* name;
        bool settings, progress;
    };
    const Case cases[] = {{"settings without progress", true, false}, {"progress without settings", false, true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Each case gets a folder of its own, as a first run needs one without any files.
        test::TempFolder fresh;
        auto setup = MakeSetup();
        setup.dataFolder = fresh.path();
        ConfigurationManager::Reset(setup);
        ConfigurationManager::Instance().SetAskedHandedness(true);  // the first save of a first run
        for (std::string_view name : {ConfigurationManager::kHighscoreFilename, ConfigurationManager::kUnlockedFilename,
                                      ConfigurationManager::kBeatenFilename}) {
            if (!k.progress) std::filesystem::remove(fresh.path().string() + std::string(name));
        }
        if (!k.settings) std::filesystem::remove(fresh.path().string() + std::string(ConfigurationManager::kSaveGameFilename));
        // Drops what the first run may have logged, so the check below judges the second start
        // alone.
        log.Clear();
        auto& c = Restart(setup);
        // The one setting saved was askedHandedness, so it is true exactly when the settings file
        // is still there.
        EXPECT_EQ(c.askedHandedness(), k.settings);
        // The text after << is evaluated only when the check fails, so front is not called on an
        // empty list.
        EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
    }
}

TEST_F(ConfigurationManagerTest, ValuesOutOfRangeKeepTheirDefaults) {
    struct Case {
        const char* tag;
        SaveValue value;
        const char* message;
    };
    // Each value has the right type and is finite, so it is the range check that refuses it:
    // counts start at 0 and angles lie within -16 to 16. The messages may be cut short, because
    // the log is searched for a part of the line.
    const Case cases[] = {
        {"askForReview_stagesPlayed", int32_t(-1), "holds -1, outside 0 to 2147483647"},
        {"newsIndex", std::numeric_limits<int32_t>::min(), "holds -2147483648, outside 0 to"},
        {"zeroAngleX", 1e30f, "holds 1e+30, outside -16 to 16"},
    };
    SaveData file = SettingsFile(ChangedSettings(), 9);
    for (const Case& k : cases) std::visit([&](auto& v) { file.Set(k.tag, v); }, k.value);
    WriteFile(ConfigurationManager::kSaveGameFilename, file);
    SaveData scores;
    // One bad score must not cost the other: Wilbur falls back to 0 and Bjorn's 300 is read.
    scores.SetWholeFile(SaveIntDictionary{{"Wilbur", -7}, {"Bjorn", 300}});
    WriteFile(ConfigurationManager::kHighscoreFilename, scores);

    auto& c = Restart();
    EXPECT_EQ(c.askForReview_stagesPlayed(), 0);
    EXPECT_EQ(c.newsIndex(), 0);
    EXPECT_EQ(c.zeroAngleX(), Settings{}.zeroAngleX);
    EXPECT_EQ(c.zeroAngleY(), ChangedSettings().zeroAngleY) << "the tags after it are still read";
    EXPECT_EQ(c.GetHighScore(Level::Wilbur), 0);
    EXPECT_EQ(c.GetHighScore(Level::Bjorn), 300);
    for (const Case& k : cases) {
        EXPECT_EQ(log.Count(LogLevel::Error, std::string("the tag \"") + k.tag + "\" in " +
                                                 PathOf(ConfigurationManager::kSaveGameFilename) + " " + k.message),
                  1)
            << k.tag;
    }
    EXPECT_EQ(log.Count(LogLevel::Error, "the score \"Wilbur\" in " + PathOf(ConfigurationManager::kHighscoreFilename) +
                                             " is -7, below 0"),
              1);
}

TEST_F(ConfigurationManagerTest, AFolderThatCannotBeWrittenIsReportedOncePerKindOfFailure) {
    auto& c = Restart();
    // Made after the store has loaded, so it is the saves that fail: the temporary file is
    // written, but it cannot be renamed over a directory.
    std::filesystem::create_directory(PathOf(ConfigurationManager::kSaveGameFilename));  // in the way of a rename
    for (int change = 0; change < 6; ++change) c.SetSound(change % 2 == 0);
    // Six failed saves with the same cause give one message.
    EXPECT_EQ(log.Count(LogLevel::Error, "Could not save"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "Could not save in " + folder.path().string() +
                                             ": cannot rename the temporary file over the save: Is a directory"),
              1);
    EXPECT_TRUE(SaveFile::Exists(PathOf(ConfigurationManager::kHighscoreFilename))) << "the others still save";

    // The folder itself goes: another kind of failure, told once more.
    std::filesystem::remove_all(folder.path());
    WriteBytes(folder.path(), "a file where the folder was");
    for (int change = 0; change < 6; ++change) c.SetMusic(change % 2 == 0);
    // The log still holds the first message, so this is one old and one new. A repeat is held back
    // as long as the kind of failure is the same, and a new kind is told.
    EXPECT_EQ(log.Count(LogLevel::Error, "Could not save"), 2);
    EXPECT_EQ(log.Count(LogLevel::Error, "cannot create a temporary file: Not a directory"), 1);
    // Puts a folder back in place of the file, so that the fixture ends with a folder at that
    // path.
    std::filesystem::remove(folder.path());
    std::filesystem::create_directory(folder.path());
}

TEST_F(ConfigurationManagerTest, ThreadsAskingAtOnceGetOneInstance) {
    // Leaves no store built, so the threads race to create the first one.
    ConfigurationManager::Reset(MakeSetup());
    // Sized before the threads start and not resized afterwards. Each thread writes to its own
    // element through a reference, which a reallocation would leave dangling.
    std::vector<ConfigurationManager*> seen(8);
    std::vector<std::thread> threads;
    for (auto& s : seen) threads.emplace_back([&s] { s = &ConfigurationManager::Instance(); });
    // The elements may be read only after all threads have been joined.
    for (auto& t : threads) t.join();
    for (auto* s : seen) EXPECT_EQ(s, seen.front());
}

}  // namespace
}  // namespace fw::core
