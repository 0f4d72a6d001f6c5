#pragma once
// Everything the game remembers between runs: the player's settings, the tips and hints already shown,
// the review-prompt bookkeeping and the progress (high scores, unlocked and beaten stages). One
// process-wide instance, created on first use; it loads four save files once and rewrites all four
// after every change.
//
// A file that cannot be read is moved aside as "<file>.damaged-<UTC time>" before anything overwrites it
// (the latest five copies of each file are kept), and the rest is still read, so a damaged settings
// file never costs the player's progress.
//
// The store locks its folder (FolderLock) for as long as it lives. A second game on a locked folder
// says so once and plays without saving until the folder comes free. Before it writes a progress file
// that another program changed since, it reads that file and keeps the better of both: the higher
// high score, a stage unlocked or beaten in either. Every value read is checked against its range.

#include <chrono>
#include <ctime>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "core/Level.h"
#include "platform/Event.h"
#include "platform/FolderLock.h"
#include "platform/SaveData.h"
#include "platform/SaveFile.h"

namespace fw::core {

class ConfigurationManager {
public:
    static constexpr int32_t kVersion = 9;  // written as "version"; older files are updated on load
    static constexpr std::string_view kSaveGameFilename = "/configuration.dat";
    static constexpr std::string_view kHighscoreFilename = "/highscores.dat";
    static constexpr std::string_view kUnlockedFilename = "/unlocked.dat";
    static constexpr std::string_view kBeatenFilename = "/beaten.dat";
    static constexpr std::string_view kTotalKey = "Total";  // the best total score in the high scores
    static constexpr std::string_view kDamagedSuffix = ".damaged";  // then "-YYYYMMDD-HHMMSS", ".2" if taken
    static constexpr int kKeptDamagedCopies = 5;                     // per file; older copies are removed

    // Review-prompt dates: whole seconds since 1970-01-01 UTC, kept within years 1 to 9999.
    using Date = std::chrono::sys_seconds;
    static constexpr Date kEarliestDate{std::chrono::seconds{-62135596800}};  // 0001-01-01 00:00:00
    static constexpr Date kLatestDate{std::chrono::seconds{253402300799}};    // 9999-12-31 23:59:59

    // What the store takes from its surroundings, read when the instance is created.
    struct Setup {
        std::filesystem::path dataFolder;  // empty: DataFolder::Path()
        std::string savePassword;          // empty: the built-in password
        bool deviceCanVibrate = false;     // the default of `vibrate`
        // Makes the platform's review prompt forget its requests (on a version update). It runs while
        // the instance is being created, so it must not call Instance().
        std::function<void()> resetReviewRequests;
        // The time for the names of kept copies; empty: the system clock.
        std::function<std::time_t()> now;
    };

    // The settings with their defaults, in the order they are read from the configuration file.
    struct Settings {
        bool hasShownKeepTargetUpTip = false;
        bool isRightHanded = true;
        bool askedHandedness = false;
        bool hasShownTutorial = false;           // from then on the game starts at the main menu
        bool vibrate = false;                    // default: whether the device can vibrate
        bool sound = true;
        bool isLowSensitivity = true;
        bool isHorizTiltReversed = false;
        bool isVertTiltReversed = false;
        bool music = true;
        int32_t newsIndex = 0;                   // the next news item
        float zeroAngleX = -0.724487f;           // tilt calibration: accelerometer reading at rest
        float zeroAngleY = -0.724487f;
        float zeroAngleZ = -0.706375f;
        bool askForReview_hasUserDeclinedToRate = false;
        bool askForReview_hasUserRatedCurrentVersion = false;
        int64_t askForReview_dateOfLastRequest = kEarliestDate.time_since_epoch().count();  // seconds
        int32_t askForReview_stagesPlayed = 0;   // stages ended
        bool hasShownMessage_Fox = false;
        bool hasShownMessage_YourChallengeBegins = false;
        bool hasShownMessage_DrawBowSlowDown = false;
        bool hasShownMessage_VerticalTilt = false;
        bool hasShownMessage_HorizontalTilt = false;
        bool hasShownMessage_ViewControls = false;
        bool hasShownMessage_CancelShot = false;
        bool isTiltControl = true;               // else the view is steered by finger
        bool hasShownFingerControlTutorial = false;
        bool hasShownFingerControlTip = false;
        bool hasStartedToPlayWilbur = false;
        bool aimTrail = true;                    // the last shot's path stays in view until the next
        // The review prompt's own record: launches counted, the first launch and the last prompt
        // (seconds since 1970, kEarliestDate for never).
        int32_t reviewPrompt_launches = 0;
        int64_t reviewPrompt_dateOfFirstLaunch = kEarliestDate.time_since_epoch().count();
        int64_t reviewPrompt_dateOfLastPrompt = kEarliestDate.time_since_epoch().count();
        bool batteryMode = false;                // 30 frames a second instead of 60, for long play

        bool operator==(const Settings&) const = default;
    };

    // The one instance, created (and loaded) on first use.
    static ConfigurationManager& Instance();
    // Drops the instance; the next Instance() creates a new one from setup and loads the files again.
    // For start-up wiring before first use, and for tests; never while anything holds the instance.
    static void Reset(Setup setup);
    static void Reset();
    ~ConfigurationManager();
    ConfigurationManager(const ConfigurationManager&) = delete;
    ConfigurationManager& operator=(const ConfigurationManager&) = delete;

    // While one lives, the setters store without writing; the last one to end writes the files once.
    // A stage's end sets several values in one frame, and each write waits for the disk.
    class SaveBatch {
    public:
        explicit SaveBatch(ConfigurationManager& config) : config_(config) { ++config_.saveBatches_; }
        ~SaveBatch() {
            if (--config_.saveBatches_ == 0 && config_.savePending_) config_.Save();
        }
        SaveBatch(const SaveBatch&) = delete;
        SaveBatch& operator=(const SaveBatch&) = delete;

    private:
        ConfigurationManager& config_;
    };

    // ---- settings: every setter stores and saves --------------------------------------------------
    const Settings& settings() const { return settings_; }
    bool hasShownKeepTargetUpTip() const { return settings_.hasShownKeepTargetUpTip; }
    void SetHasShownKeepTargetUpTip(bool v) { Store(settings_.hasShownKeepTargetUpTip, v); }
    bool isRightHanded() const { return settings_.isRightHanded; }
    void SetIsRightHanded(bool v) { Store(settings_.isRightHanded, v); }
    bool askedHandedness() const { return settings_.askedHandedness; }
    void SetAskedHandedness(bool v) { Store(settings_.askedHandedness, v); }
    bool hasShownTutorial() const { return settings_.hasShownTutorial; }
    void SetHasShownTutorial(bool v) { Store(settings_.hasShownTutorial, v); }
    bool vibrate() const { return settings_.vibrate; }
    void SetVibrate(bool v) { Store(settings_.vibrate, v); }
    bool sound() const { return settings_.sound; }
    void SetSound(bool v) { Store(settings_.sound, v); }
    bool isLowSensitivity() const { return settings_.isLowSensitivity; }
    void SetIsLowSensitivity(bool v) { Store(settings_.isLowSensitivity, v); }
    bool isHorizTiltReversed() const { return settings_.isHorizTiltReversed; }
    void SetIsHorizTiltReversed(bool v) { Store(settings_.isHorizTiltReversed, v); }
    bool isVertTiltReversed() const { return settings_.isVertTiltReversed; }
    void SetIsVertTiltReversed(bool v) { Store(settings_.isVertTiltReversed, v); }
    bool music() const { return settings_.music; }
    void SetMusic(bool v) { Store(settings_.music, v); }
    int32_t newsIndex() const { return settings_.newsIndex; }
    void SetNewsIndex(int32_t v) { Store(settings_.newsIndex, v); }
    // A reading that is not a finite number is refused with a warning.
    float zeroAngleX() const { return settings_.zeroAngleX; }
    void SetZeroAngleX(float v) { StoreAngle(settings_.zeroAngleX, v, "zeroAngleX"); }
    float zeroAngleY() const { return settings_.zeroAngleY; }
    void SetZeroAngleY(float v) { StoreAngle(settings_.zeroAngleY, v, "zeroAngleY"); }
    float zeroAngleZ() const { return settings_.zeroAngleZ; }
    void SetZeroAngleZ(float v) { StoreAngle(settings_.zeroAngleZ, v, "zeroAngleZ"); }
    bool askForReview_hasUserDeclinedToRate() const { return settings_.askForReview_hasUserDeclinedToRate; }
    void SetAskForReview_hasUserDeclinedToRate(bool v) { Store(settings_.askForReview_hasUserDeclinedToRate, v); }
    bool askForReview_hasUserRatedCurrentVersion() const { return settings_.askForReview_hasUserRatedCurrentVersion; }
    void SetAskForReview_hasUserRatedCurrentVersion(bool v) {
        Store(settings_.askForReview_hasUserRatedCurrentVersion, v);
    }
    // Clamped to kEarliestDate..kLatestDate.
    Date askForReview_dateOfLastRequest() const;
    void SetAskForReview_dateOfLastRequest(Date v);
    int32_t askForReview_stagesPlayed() const { return settings_.askForReview_stagesPlayed; }
    void SetAskForReview_stagesPlayed(int32_t v) { Store(settings_.askForReview_stagesPlayed, v); }
    // One more stage ended; the count stops at its largest value instead of wrapping.
    void CountStagePlayed();
    bool hasShownMessage_Fox() const { return settings_.hasShownMessage_Fox; }
    void SetHasShownMessage_Fox(bool v) { Store(settings_.hasShownMessage_Fox, v); }
    bool hasShownMessage_YourChallengeBegins() const { return settings_.hasShownMessage_YourChallengeBegins; }
    void SetHasShownMessage_YourChallengeBegins(bool v) { Store(settings_.hasShownMessage_YourChallengeBegins, v); }
    bool hasShownMessage_DrawBowSlowDown() const { return settings_.hasShownMessage_DrawBowSlowDown; }
    void SetHasShownMessage_DrawBowSlowDown(bool v) { Store(settings_.hasShownMessage_DrawBowSlowDown, v); }
    bool hasShownMessage_VerticalTilt() const { return settings_.hasShownMessage_VerticalTilt; }
    void SetHasShownMessage_VerticalTilt(bool v) { Store(settings_.hasShownMessage_VerticalTilt, v); }
    bool hasShownMessage_HorizontalTilt() const { return settings_.hasShownMessage_HorizontalTilt; }
    void SetHasShownMessage_HorizontalTilt(bool v) { Store(settings_.hasShownMessage_HorizontalTilt, v); }
    bool hasShownMessage_ViewControls() const { return settings_.hasShownMessage_ViewControls; }
    void SetHasShownMessage_ViewControls(bool v) { Store(settings_.hasShownMessage_ViewControls, v); }
    bool hasShownMessage_CancelShot() const { return settings_.hasShownMessage_CancelShot; }
    void SetHasShownMessage_CancelShot(bool v) { Store(settings_.hasShownMessage_CancelShot, v); }
    bool isTiltControl() const { return settings_.isTiltControl; }
    void SetIsTiltControl(bool v) { Store(settings_.isTiltControl, v); }
    bool hasShownFingerControlTutorial() const { return settings_.hasShownFingerControlTutorial; }
    void SetHasShownFingerControlTutorial(bool v) { Store(settings_.hasShownFingerControlTutorial, v); }
    bool hasShownFingerControlTip() const { return settings_.hasShownFingerControlTip; }
    void SetHasShownFingerControlTip(bool v) { Store(settings_.hasShownFingerControlTip, v); }
    bool hasStartedToPlayWilbur() const { return settings_.hasStartedToPlayWilbur; }
    void SetHasStartedToPlayWilbur(bool v) { Store(settings_.hasStartedToPlayWilbur, v); }
    bool aimTrail() const { return settings_.aimTrail; }
    void SetAimTrail(bool v) { Store(settings_.aimTrail, v); }
    // The review prompt's record (core/ReviewPrompt); dates clamped as above.
    int32_t reviewPrompt_launches() const { return settings_.reviewPrompt_launches; }
    void SetReviewPrompt_launches(int32_t v) { Store(settings_.reviewPrompt_launches, v); }
    Date reviewPrompt_dateOfFirstLaunch() const;
    void SetReviewPrompt_dateOfFirstLaunch(Date v);
    Date reviewPrompt_dateOfLastPrompt() const;
    void SetReviewPrompt_dateOfLastPrompt(Date v);
    bool batteryMode() const { return settings_.batteryMode; }
    void SetBatteryMode(bool v) { Store(settings_.batteryMode, v); }

    // A yes/no setting by its name ("sound", "isTiltControl", ...), for the on/off boards. An unknown
    // name reads as nothing and a write to it is refused, each with a warning.
    std::optional<bool> GetBoolSetting(std::string_view name) const;
    bool SetBoolSetting(std::string_view name, bool value);

    // ---- progress -----------------------------------------------------------------------------
    int32_t GetHighScore(Level level) const;
    void SetHighScore(Level level, int32_t score);
    bool GetIsUnlocked(Level level, Stage stage) const;
    void SetIsUnlocked(Level level, Stage stage, bool isUnlocked);
    bool GetIsBeaten(Level level, Stage stage) const;
    void SetIsBeaten(Level level, Stage stage, bool isBeaten);
    // Two when stage One is beaten and Two is not; One otherwise (also when both are beaten).
    Stage GetFirstNonBeatenStage(Level level) const;
    // The sum of the five opponents' high scores (not the tutorial's), kept within 32 bits.
    int32_t GetTotalScore() const;
    // The best total score stored.
    int32_t GetTotalHighscore() const;
    // Stores GetTotalScore() as the best total.
    void SetTotalScore();

    // "Wilbur", and "Wilbur_One": the keys of the progress files.
    static std::string CreateKey(Level level);
    static std::string CreateKey(Level level, Stage stage);

    // ---- change event -------------------------------------------------------------------------
    // Raised by SendOnConfigurationChangedEvent, not by every setter: a menu raises it once it is done.
    Event<> OnConfigurationChanged;
    void SendOnConfigurationChangedEvent() { OnConfigurationChanged.Raise(); }

    // ---- files --------------------------------------------------------------------------------
    const std::filesystem::path& dataFolder() const { return dataFolder_; }
    const std::string& saveGamePath() const { return saveGamePath_; }
    const std::string& highscorePath() const { return highscorePath_; }
    const std::string& unlockedPath() const { return unlockedPath_; }
    const std::string& beatenPath() const { return beatenPath_; }
    // Read everything; called once by the constructor.
    void Load();
    // Whether this store may write: it holds its folder's lock, or no lock could be had at all.
    bool savesEnabled() const { return lock_.state() != FolderLock::State::HeldByAnother; }

private:
    explicit ConfigurationManager(Setup setup);

    template <typename T>
    void Store(T& field, T value) {
        field = value;
        Save();
    }
    void StoreAngle(float& field, float value, const char* name);
    // Writes "version" and every setting, then the three progress files.
    void Save();
    void UpdateVersionFrom(int32_t oldVersion);
    void ReportReadFailure(const std::string& message);
    // Moves an unreadable file aside; if that fails, the file is never rewritten by this instance.
    void KeepUnreadable(const std::string& path);
    void DropOldDamagedCopies(const std::string& path, const std::string& keep);
    enum class FileRead { Read, Missing, Failed };
    template <typename Dictionary>
    FileRead LoadDictionary(const std::string& path, Dictionary& into);
    bool ProgressIsInitial() const;
    // Takes the folder's lock, or sees it taken; with the lock, clears what interrupted saves left.
    void TakeLock();
    // Whether saving may go on now; retries a lock another game held.
    bool SavingAllowed();
    // Reads a progress file that changed on disk since this store last read or wrote it, and keeps
    // the better of both values of every key.
    template <typename Dictionary>
    void MergeFromDisk(const std::string& path, Dictionary& dictionary);
    template <typename Dictionary>
    void SaveDictionary(const std::string& path, Dictionary& dictionary);
    bool MayWrite(const std::string& path) const;
    void WriteFile(const std::string& path, const SaveData& data);
    // A failed write is logged once per kind of failure.
    void ReportWriteFailure(const std::string& path, const std::string& reason);

    Setup setup_;
    std::filesystem::path dataFolder_;
    std::string saveGamePath_, highscorePath_, unlockedPath_, beatenPath_;
    std::string password_;
    std::optional<SealingKey> sealingKey_;  // derived at the first write, for every write of the run
    Settings settings_;
    std::map<std::string, int32_t, std::less<>> highscores_;
    std::map<std::string, bool, std::less<>> unlocked_;
    std::map<std::string, bool, std::less<>> beaten_;
    std::set<std::string, std::less<>> doNotRewrite_;  // unreadable files that could not be moved aside
    FolderLock lock_;
    std::map<std::string, std::optional<SaveFile::Stamp>, std::less<>> stamps_;  // as last read or written
    std::set<std::string, std::less<>> reportedWriteFailures_;                  // reasons already logged
    int saveBatches_ = 0;
    bool savePending_ = false;
};

}  // namespace fw::core
