/*
 * Keeps the player's settings and progress in memory and in four files of one data folder.
 * Construction fills in the defaults, takes the folder's lock and then loads, so a fault in a file
 * costs only what could not be read. The progress setters change a map and call Save, which first
 * merges in what another game has written and then writes progress before settings. The file
 * stamps tie the two halves together: they are recorded at each read and write, and a different
 * stamp at the next save means that someone else changed the file.
 */
#include "core/ConfigurationManager.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <limits>
#include <memory>
#include <mutex>
#include <system_error>
#include <variant>

#include "platform/DataFolder.h"
#include "platform/Log.h"
#include "platform/SaveFile.h"

namespace fw::core {
namespace {

using Settings = ConfigurationManager::Settings;
using Member = std::variant<bool Settings::*, int32_t Settings::*, float Settings::*, int64_t Settings::*>;

// One row ties a file tag to the field it fills. Load, Save and the lookups by name all walk the
// same table, so a new setting needs just one row to be both read and written.
struct SettingEntry {
    std::string_view tag;
    Member member;
    // The values a file may hold for a number (dates are clamped instead).
    double lowest = -std::numeric_limits<double>::infinity();
    // A double holds every 32-bit integer exactly, so one pair of bounds serves counts and floats
    // without rounding at the limits.
    double highest = std::numeric_limits<double>::infinity();
    // Settings that came after the first files were written: a file without the tag is from before
    // them, not damaged, and the setting quietly keeps its default.
    bool addedLater = false;
};

constexpr double kMaxCount = std::numeric_limits<int32_t>::max();
constexpr double kMaxCalibration = 16.0;  // units of gravity: no phone reads more at rest

// The configuration file's tags, in the order they are read (after "version").
const SettingEntry kSettingTable[] = {
    {"hasShownKeepTargetUpTip", &Settings::hasShownKeepTargetUpTip},
    {"isRightHanded", &Settings::isRightHanded},
    {"askedHandedness", &Settings::askedHandedness},
    {"hasShownTutorial", &Settings::hasShownTutorial},
    {"vibrate", &Settings::vibrate},
    {"sound", &Settings::sound},
    {"isLowSensitivity", &Settings::isLowSensitivity},
    {"isHorizTiltReversed", &Settings::isHorizTiltReversed},
    {"isVertTiltReversed", &Settings::isVertTiltReversed},
    {"music", &Settings::music},
    {"newsIndex", &Settings::newsIndex, 0, kMaxCount},
    {"zeroAngleX", &Settings::zeroAngleX, -kMaxCalibration, kMaxCalibration},
    {"zeroAngleY", &Settings::zeroAngleY, -kMaxCalibration, kMaxCalibration},
    {"zeroAngleZ", &Settings::zeroAngleZ, -kMaxCalibration, kMaxCalibration},
    {"askForReview_hasUserDeclinedToRate", &Settings::askForReview_hasUserDeclinedToRate},
    {"askForReview_hasUserRatedCurrentVersion", &Settings::askForReview_hasUserRatedCurrentVersion},
    {"askForReview_dateOfLastRequest", &Settings::askForReview_dateOfLastRequest},
    {"askForReview_stagesPlayed", &Settings::askForReview_stagesPlayed, 0, kMaxCount},
    {"hasShownMessage_Fox", &Settings::hasShownMessage_Fox},
    {"hasShownMessage_YourChallengeBegins", &Settings::hasShownMessage_YourChallengeBegins},
    {"hasShownMessage_DrawBowSlowDown", &Settings::hasShownMessage_DrawBowSlowDown},
    {"hasShownMessage_VerticalTilt", &Settings::hasShownMessage_VerticalTilt},
    {"hasShownMessage_HorizontalTilt", &Settings::hasShownMessage_HorizontalTilt},
    {"hasShownMessage_ViewControls", &Settings::hasShownMessage_ViewControls},
    {"hasShownMessage_CancelShot", &Settings::hasShownMessage_CancelShot},
    {"isTiltControl", &Settings::isTiltControl},
    {"hasShownFingerControlTutorial", &Settings::hasShownFingerControlTutorial},
    {"hasShownFingerControlTip", &Settings::hasShownFingerControlTip},
    {"hasStartedToPlayWilbur", &Settings::hasStartedToPlayWilbur},
    {.tag = "aimTrail", .member = &Settings::aimTrail, .addedLater = true},
    {.tag = "reviewPrompt_launches", .member = &Settings::reviewPrompt_launches, .lowest = 0, .highest = kMaxCount,
     .addedLater = true},
    {.tag = "reviewPrompt_dateOfFirstLaunch", .member = &Settings::reviewPrompt_dateOfFirstLaunch, .addedLater = true},
    {.tag = "reviewPrompt_dateOfLastPrompt", .member = &Settings::reviewPrompt_dateOfLastPrompt, .addedLater = true},
    {.tag = "batteryMode", .member = &Settings::batteryMode, .addedLater = true},
};

// Kept out of the table because the version is no field of Settings: Load compares it with
// kVersion, and Save writes kVersion itself.
constexpr std::string_view kVersionTag = "version";

// The built-in password, joined at run time so that it is not one plain string in the program.
std::string DefaultSavePassword() {
    constexpr std::string_view kPieces[] = {"Qm7vRt2", "fLx9KpWz4", "HsN3bYc8Dq"};
    std::string password;
    for (auto piece : kPieces) password += piece;
    return password;
}

// Dates are held as seconds since the epoch. A value outside the allowed span moves to the nearer
// end instead of being refused, so a wild date in a file does not count as damage.
int64_t ClampDate(int64_t seconds) {
    return std::clamp(seconds, ConfigurationManager::kEarliestDate.time_since_epoch().count(),
                      ConfigurationManager::kLatestDate.time_since_epoch().count());
}

// The name is appended without a separator, so it has to bring its own leading slash: "/data//"
// and "/x" give "/data/x". The loop leaves a lone "/" standing.
std::string JoinPath(const std::filesystem::path& folder, std::string_view name) {
    std::string base = folder.string();
    while (base.size() > 1 && base.back() == '/') base.pop_back();
    return base + std::string(name);
}

// "12.5" or "-3": a value for a message.
template <typename T>
std::string ValueText(T value) {
    // With six digits the bound 2147483647 would read 2.14748e+09 in a message; ten digits show it
    // whole.
    if constexpr (std::is_floating_point_v<T>) {
        char text[32];
        // A float's six digits; a double bound's ten, enough for every 32-bit count.
        std::snprintf(text, sizeof text, std::is_same_v<T, float> ? "%g" : "%.10g", double(value));
        return text;
    } else {
        return std::to_string(value);
    }
}

// The UTC time for the name of a kept copy: "20260314-101502".
std::string FileTimeStamp(std::time_t now) {
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    // Fields of fixed width from year down to second make the names sort as text in order of time,
    // which DropOldDamagedCopies relies on.
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
    return text;
}

std::string FileName(const std::string& path) { return std::filesystem::path(path).filename().string(); }

// Uses find rather than operator[], so asking for an unknown key adds no entry that would later be
// saved.
template <typename Map, typename Key>
typename Map::mapped_type ValueOr(const Map& map, const Key& key, typename Map::mapped_type fallback) {
    auto it = map.find(key);
    return it == map.end() ? fallback : it->second;
}

// The instance and the lock that guards its creation.
struct Singleton {
    std::mutex lock;
    std::unique_ptr<ConfigurationManager> instance;
    // Lets Instance() return without the mutex once the object is complete. It is set last on
    // creation and cleared first on Reset.
    std::atomic<ConfigurationManager*> published{nullptr};
    // Kept here because the instance is only built at the next call of Instance(), which may come
    // long after Reset.
    ConfigurationManager::Setup setup;
};

Singleton& GetSingleton() {
    static Singleton singleton;
    return singleton;
}

}  // namespace

ConfigurationManager& ConfigurationManager::Instance() {
    auto& s = GetSingleton();
    // The acquire pairs with the release store below: a thread that sees the pointer also sees the
    // finished object behind it.
    if (auto* p = s.published.load(std::memory_order_acquire)) return *p;
    std::lock_guard guard(s.lock);
    // Checked again under the lock, since another thread may have built the instance while this
    // one waited.
    if (!s.instance) {
        s.instance.reset(new ConfigurationManager(s.setup));
        s.published.store(s.instance.get(), std::memory_order_release);
    }
    return *s.instance;
}

// Destroys the instance, so references obtained from Instance() before this call dangle. The next
// Instance() builds a new one from the given setup and loads its files afresh.
void ConfigurationManager::Reset(Setup setup) {
    auto& s = GetSingleton();
    std::lock_guard guard(s.lock);
    // Cleared before the object is destroyed, so that new callers go to the mutex and wait instead
    // of picking up a pointer to an object that is going away.
    s.published.store(nullptr, std::memory_order_release);
    s.instance.reset();
    s.setup = std::move(setup);
}

void ConfigurationManager::Reset() { Reset(Setup{}); }

ConfigurationManager::ConfigurationManager(Setup setup) : setup_(std::move(setup)) {
    dataFolder_ = setup_.dataFolder.empty() ? DataFolder::Path() : setup_.dataFolder;
    saveGamePath_ = JoinPath(dataFolder_, kSaveGameFilename);
    highscorePath_ = JoinPath(dataFolder_, kHighscoreFilename);
    unlockedPath_ = JoinPath(dataFolder_, kUnlockedFilename);
    beatenPath_ = JoinPath(dataFolder_, kBeatenFilename);
    settings_.vibrate = setup_.deviceCanVibrate;
    password_ = setup_.savePassword.empty() ? DefaultSavePassword() : setup_.savePassword;
    // Every known level and stage gets an entry before loading. A key that a file lacks then keeps
    // 0 or false, and the next save writes the full set.
    for (Level level : kAllLevels) {
        highscores_[CreateKey(level)] = 0;
        for (Stage stage : kAllStages) {
            beaten_[CreateKey(level, stage)] = false;
            unlocked_[CreateKey(level, stage)] = false;
        }
    }
    highscores_[std::string(kTotalKey)] = 0;
    // The lock goes before the load, because KeepUnreadable asks during loading whether this game
    // may touch the files.
    TakeLock();
    Load();
}

ConfigurationManager::~ConfigurationManager() = default;

std::string ConfigurationManager::CreateKey(Level level) { return std::string(LevelName(level)); }

// Joins the two names with an underscore. These keys are stored in the progress files, so changing
// a level's or stage's name would cut it off from progress already saved.
std::string ConfigurationManager::CreateKey(Level level, Stage stage) {
    return std::string(LevelName(level)) + "_" + std::string(StageName(stage));
}

// ---- loading ----------------------------------------------------------------------------------

void ConfigurationManager::TakeLock() {
    lock_ = FolderLock::Take(dataFolder_);
    // Returns before the clean-up below: with another game on the folder, a temporary file may
    // belong to a save that game is making right now.
    if (lock_.state() == FolderLock::State::HeldByAnother) {
        Log::Warning("Another game is using the data folder " + dataFolder_.string() +
                     "; this one plays without saving its settings or progress until that one ends");
        return;
    }
    if (!lock_.held()) return;  // a folder that cannot hold a lock file cannot hold saves either: writing says so
    int removed = 0;
    for (const std::string* path : {&saveGamePath_, &highscorePath_, &unlockedPath_, &beatenPath_}) {
        removed += SaveFile::RemoveLeftovers(*path);
    }
    if (removed > 0) {
        Log::Message("Removed " + std::to_string(removed) + " temporary file" + (removed == 1 ? "" : "s") +
                     " that an interrupted save left in " + dataFolder_.string());
    }
}

// Tries for the lock again at each save while another game holds it. A folder that could not be
// locked at all still returns true, so that the write is tried and its failure reported. After a
// late success nothing is reloaded; progress the other game saved comes in through MergeFromDisk.
bool ConfigurationManager::SavingAllowed() {
    if (lock_.state() != FolderLock::State::HeldByAnother) return true;
    FolderLock retry = FolderLock::Take(dataFolder_);
    if (retry.state() == FolderLock::State::HeldByAnother) return false;
    lock_ = std::move(retry);
    Log::Message("The data folder " + dataFolder_.string() + " is free again; this game saves from now on");
    return true;
}

// Reads whatever can be read and gathers faults in one flag. A fault in one tag or file does not
// stop the others from loading; it only rules out the version update at the end.
void ConfigurationManager::Load() {
    const bool haveConfiguration = SaveFile::Present(saveGamePath_);
    const bool haveProgress =
        SaveFile::Present(highscorePath_) || SaveFile::Present(unlockedPath_) || SaveFile::Present(beatenPath_);
    if (!haveConfiguration && !haveProgress) return;  // a new installation: the defaults stand

    bool failed = false;
    std::optional<int32_t> version;
    if (haveConfiguration) {
        stamps_[saveGamePath_] = SaveFile::StampOf(saveGamePath_);
        if (auto data = SaveFile::Read(saveGamePath_, password_); !data) {
            ReportReadFailure(data.error());
            KeepUnreadable(saveGamePath_);
            failed = true;
        } else {
            // A file without a version counts as a failure, yet its settings are still read; only
            // the update is skipped.
            if (auto v = data->Get<int32_t>(kVersionTag)) {
                version = *v;
            } else {
                ReportReadFailure(v.error());
                failed = true;
            }
            // A missing, unfit or out-of-range tag keeps its default; the tags after it are still read.
            for (const SettingEntry& entry : kSettingTable) {
                // The lambda is built once for each of the four member types, and T follows from
                // the pointer held in the row. A return inside it leaves this tag only, and the
                // loop goes on with the next.
                std::visit(
                    [&](auto member) {
                        using T = std::remove_reference_t<decltype(settings_.*member)>;
                        if (entry.addedLater && !data->Has(entry.tag)) return;
                        auto value = data->Get<T>(entry.tag);
                        if (!value) {
                            ReportReadFailure(value.error());
                            failed = true;
                            return;
                        }
                        if constexpr (std::is_same_v<T, float>) {
                            // Has to come before the range test: NaN compares false with both
                            // bounds and would pass it.
                            if (!std::isfinite(*value)) {
                                ReportReadFailure("the tag \"" + std::string(entry.tag) + "\" in " + saveGamePath_ +
                                                  " holds a value that is not a finite number");
                                failed = true;
                                return;
                            }
                        }
                        if constexpr (std::is_same_v<T, int64_t>) {
                            *value = ClampDate(*value);
                        } else if constexpr (!std::is_same_v<T, bool>) {
                            // The bounds themselves are allowed. A newsIndex of -1 is below 0, so
                            // it is reported and the default stays; 0 and 2147483647 are both
                            // taken.
                            if (double(*value) < entry.lowest || double(*value) > entry.highest) {
                                ReportReadFailure("the tag \"" + std::string(entry.tag) + "\" in " + saveGamePath_ +
                                                  " holds " + ValueText(*value) + ", outside " +
                                                  ValueText(entry.lowest) + " to " + ValueText(entry.highest));
                                failed = true;
                                return;
                            }
                        }
                        settings_.*member = *value;
                    },
                    entry.member);
            }
        }
    }

    // Each progress file is read even when the settings were not, so that none is overwritten with zeros.
    // The progress is written before the settings, and no progress exists before a stage has ended:
    // a progress file missing beside settings that count no stage is a first save cut short.
    const bool progressExpected = haveConfiguration && settings_.askForReview_stagesPlayed > 0;
    // All three files are read while this array is being built, before any result is judged, so a
    // failure in the first cannot keep the other two from loading.
    const std::pair<const std::string*, FileRead> reads[] = {
        {&highscorePath_, LoadDictionary(highscorePath_, highscores_)},
        {&unlockedPath_, LoadDictionary(unlockedPath_, unlocked_)},
        {&beatenPath_, LoadDictionary(beatenPath_, beaten_)},
    };
    for (const auto& [path, read] : reads) {
        if (read == FileRead::Failed) failed = true;
        // With a stage count of 3 in the settings, a missing score file is reported as damage;
        // with a count of 0 it passes silently. If the settings could not be read, the count is
        // still 0 and nothing is expected.
        if (read == FileRead::Missing && progressExpected) {
            ReportReadFailure(*path + " does not exist");
            failed = true;
        }
    }
    if (!haveConfiguration && !ProgressIsInitial()) {
        // Progress without settings: keep the progress rather than overwrite it with zeros later.
        Log::Warning("The settings file " + saveGamePath_ + " is missing; settings start from their defaults, "
                     "the progress files are still read");
    }

    // Runs only when nothing failed and the file's version is lower than kVersion; a file of the
    // same or a higher version is left as it was read.
    if (!failed && version && *version < kVersion) UpdateVersionFrom(*version);
}

// True while every score is 0 and every flag false. Entries under keys the game does not know
// count too, since they also came from a file.
bool ConfigurationManager::ProgressIsInitial() const {
    auto allZero = [](const auto& map) {
        return std::all_of(map.begin(), map.end(), [](const auto& entry) { return !entry.second; });
    };
    return allZero(highscores_) && allZero(unlocked_) && allZero(beaten_);
}

// Merges a progress file into a map that already holds its initial values. Missing means there was
// no file. Failed can also mean that a single entry was refused while the rest was taken over, so
// the map may have changed in that case too.
template <typename Dictionary>
ConfigurationManager::FileRead ConfigurationManager::LoadDictionary(const std::string& path, Dictionary& into) {
    if (!SaveFile::Present(path)) return FileRead::Missing;
    // Taken before the read: if another game writes in between, the older stamp is remembered and
    // the next save sees the file as changed. Taken afterwards, it would hide that write.
    stamps_[path] = SaveFile::StampOf(path);
    auto data = SaveFile::Read(path, password_);
    if (!data) {
        ReportReadFailure(data.error());
        KeepUnreadable(path);
        return FileRead::Failed;
    }
    auto dictionary = data->template GetWholeFile<Dictionary>();
    if (!dictionary) {
        ReportReadFailure(dictionary.error());
        KeepUnreadable(path);
        return FileRead::Failed;
    }
    // Keys the file lacks keep their initial values; keys the game does not know are kept and written back.
    FileRead result = FileRead::Read;
    for (auto& [key, value] : *dictionary) {
        if constexpr (std::is_same_v<typename Dictionary::mapped_type, int32_t>) {
            // Only this entry is dropped. The file itself was readable, so it is not moved aside,
            // but the result still counts as a failure.
            if (value < 0) {
                ReportReadFailure("the score \"" + key + "\" in " + path + " is " + std::to_string(value) +
                                  ", below 0");
                result = FileRead::Failed;
                continue;
            }
        }
        into.insert_or_assign(key, value);
    }
    return result;
}

void ConfigurationManager::ReportReadFailure(const std::string& message) {
    Log::Error("Exception trying to load configuration: " + message);
}

// Moves a file that could not be read out of the way, so that the next save does not overwrite
// data that might still be recovered. When no move succeeds, the path is barred from saving
// instead.
void ConfigurationManager::KeepUnreadable(const std::string& path) {
    // With another game on the folder, its files are its own to mend; this one only reads.
    if (!savesEnabled()) return;
    const std::time_t now = setup_.now ? setup_.now() : std::time(nullptr);
    const std::string base = path + std::string(kDamagedSuffix) + "-" + FileTimeStamp(now);
    std::string reason = "every name for a copy is taken";
    // Two copies made in the same second would share a name, so later tries add a number: first
    // the plain name, then ".2", ".3" and so on up to ".100".
    for (int n = 1; n <= 100; ++n) {
        const std::string copy = n == 1 ? base : base + "." + std::to_string(n);
        auto moved = SaveFile::MoveAside(path, copy);
        if (moved) {
            Log::Warning("Kept the unreadable file " + path + " as " + copy +
                         "; the game goes on with what it could read and saves a new one");
            DropOldDamagedCopies(path, copy);
            return;
        }
        reason = moved.error();
        // The file is still there and the name is free, so the move failed for some other reason,
        // and another name would not help. If the name is taken, the loop goes on to the next
        // number.
        if (SaveFile::Present(path) && !SaveFile::Present(copy)) break;  // not a name taken: the rename failed
    }
    // Save and SaveDictionary ask MayWrite, which refuses every path in this set.
    doNotRewrite_.insert(path);
    Log::Error("Could not keep the unreadable file " + path + " aside (" + reason +
               "); it is left as it is and not saved again in this run");
}

// Keeps the number of copies per file bounded. Only regular files whose name starts with this
// file's own prefix are considered, so copies of the other save files are left alone.
void ConfigurationManager::DropOldDamagedCopies(const std::string& path, const std::string& keep) {
    const std::string prefix = FileName(path) + std::string(kDamagedSuffix) + "-";
    std::vector<std::filesystem::path> copies;
    std::error_code ec;
    // If the folder cannot be opened, the error code makes the range empty and nothing is deleted.
    for (const auto& entry : std::filesystem::directory_iterator(dataFolder_, ec)) {
        const std::string name = entry.path().filename().string();
        std::error_code typeError;
        if (name.starts_with(prefix) && entry.path() != keep && entry.is_regular_file(typeError)) {
            copies.push_back(entry.path());
        }
    }
    // The time stamps sort by age; the copy just made always stays.
    std::sort(copies.begin(), copies.end());
    // The copy just made is not in the list but counts towards the limit, hence one less.
    const size_t keepOthers = size_t(kKeptDamagedCopies - 1);
    // Deletes from the oldest end. With five others and two to keep, i runs over 0, 1 and 2. The
    // sum on the left avoids subtracting from an unsigned size, which would wrap round when there
    // are fewer copies than the limit.
    for (size_t i = 0; i + keepOthers < copies.size(); ++i) {
        // A copy that cannot be deleted is passed over without a message; the next clean-up finds
        // it again.
        std::error_code removeError;
        std::filesystem::remove(copies[i], removeError);
    }
}

// Does the same reset whatever the older version was; the number is used only in the message. The
// new version needs no field, since Save always writes kVersion.
void ConfigurationManager::UpdateVersionFrom(int32_t oldVersion) {
    Log::Message("Updating the settings from version " + std::to_string(oldVersion) + " to " +
                 std::to_string(kVersion));
    if (setup_.resetReviewRequests) setup_.resetReviewRequests();
    // The game's own review prompt keeps its record here: it starts counting afresh.
    SetReviewPrompt_launches(0);
    SetReviewPrompt_dateOfFirstLaunch(kEarliestDate);
    SetReviewPrompt_dateOfLastPrompt(kEarliestDate);
    SetAskForReview_hasUserRatedCurrentVersion(false);
    SetAskForReview_stagesPlayed(0);
    SetNewsIndex(0);
}

// ---- saving -----------------------------------------------------------------------------------

bool ConfigurationManager::MayWrite(const std::string& path) const { return !doNotRewrite_.contains(path); }

void ConfigurationManager::Save() {
    // While a batch is open, a save is only noted, so several changes need not each rewrite all
    // four files.
    if (saveBatches_ > 0) {
        savePending_ = true;
        return;
    }
    savePending_ = false;
    if (!SavingAllowed()) return;
    // The progress first: settings on disk without their progress read as damage at the next start.
    SaveDictionary(highscorePath_, highscores_);
    SaveDictionary(unlockedPath_, unlocked_);
    SaveDictionary(beatenPath_, beaten_);
    // Settings are not merged with the disk as progress is: this game's values replace those in
    // the file.
    if (MayWrite(saveGamePath_)) {
        SaveData data(saveGamePath_);
        data.Set(kVersionTag, kVersion);
        for (const SettingEntry& entry : kSettingTable) {
            std::visit([&](auto member) { data.Set(entry.tag, settings_.*member); }, entry.member);
        }
        WriteFile(saveGamePath_, data);
    }
}

// Brings in progress that another game saved since this one last read or wrote the file, so that
// saving does not wipe it out.
template <typename Dictionary>
void ConfigurationManager::MergeFromDisk(const std::string& path, Dictionary& dictionary) {
    const std::optional<SaveFile::Stamp> now = SaveFile::StampOf(path);
    auto known = stamps_.find(path);
    // No file, or one with the stamp already on record, holds nothing new, and the cost of reading
    // it is saved.
    if (!now || (known != stamps_.end() && known->second == now)) return;
    // Starts empty rather than as a copy, so that it holds only what the file says.
    Dictionary onDisk;
    // A fault is reported (and an unreadable file moved aside); whatever could be read still counts.
    if (LoadDictionary(path, onDisk) == FileRead::Missing) return;
    for (auto& [key, value] : onDisk) {
        auto [it, added] = dictionary.try_emplace(key, value);
        // With 120 in memory and 150 on disk, 150 is kept. A score or flag lowered in memory
        // therefore comes back if the file changed in the meantime and holds the higher value.
        if (!added) it->second = std::max(it->second, value);  // the higher score; true beats false
    }
}

template <typename Dictionary>
void ConfigurationManager::SaveDictionary(const std::string& path, Dictionary& dictionary) {
    if (!MayWrite(path)) return;
    MergeFromDisk(path, dictionary);
    SaveData data(path);
    data.SetWholeFile(dictionary);
    WriteFile(path, data);
}

// The key is derived at the first write and kept for later ones, so the derivation is not repeated
// for each file of a save.
void ConfigurationManager::WriteFile(const std::string& path, const SaveData& data) {
    // A key that cannot be derived is tried again next time.
    if (!sealingKey_) {
        auto key = SealingKey::Derive(password_);
        if (!key) {
            ReportWriteFailure(path, key.error());
            return;
        }
        sealingKey_ = std::move(*key);
    }
    if (auto written = SaveFile::Write(path, data, *sealingKey_); !written) {
        ReportWriteFailure(path, written.error());
        return;
    }
    // Records this game's own write; otherwise the next save would take it for another game's
    // change and read the file back.
    stamps_[path] = SaveFile::StampOf(path);
}

// Speaks once for each distinct reason, so a full disk does not fill the log at every save. The
// file name is not part of the comparison: the same reason on a second file stays silent.
void ConfigurationManager::ReportWriteFailure(const std::string& path, const std::string& reason) {
    if (!reportedWriteFailures_.insert(reason).second) return;
    // The set already holds the new reason here, so a size of 1 marks the first failure of any
    // kind.
    const bool first = reportedWriteFailures_.size() == 1;
    Log::Error("Could not save in " + dataFolder_.string() + ": " + reason + " (" + FileName(path) + ")" +
               (first ? "; the game goes on, and says so again only if saving fails another way" : ""));
}

void ConfigurationManager::CountStagePlayed() {
    const int32_t played = settings_.askForReview_stagesPlayed;
    // Stays at 2147483647 once it gets there, because adding 1 would overflow, which is undefined
    // for a signed integer. Load also uses this count: above 0, it expects the progress files to
    // exist.
    Store(settings_.askForReview_stagesPlayed, played < std::numeric_limits<int32_t>::max() ? played + 1 : played);
}

// ---- settings ---------------------------------------------------------------------------------

void ConfigurationManager::StoreAngle(float& field, float value, const char* name) {
    // Stopped here because a NaN or infinity written to the file would be refused at the next load
    // and count as a failure.
    if (!std::isfinite(value)) {
        Log::Warning(std::string("Refused a calibration value for ") + name + " that is not a finite number");
        return;
    }
    Store(field, value);
}

// Clamps on reading as well as on storing, so a caller gets a date inside the allowed span
// whatever the field holds.
ConfigurationManager::Date ConfigurationManager::askForReview_dateOfLastRequest() const {
    return Date{std::chrono::seconds{ClampDate(settings_.askForReview_dateOfLastRequest)}};
}

void ConfigurationManager::SetAskForReview_dateOfLastRequest(Date v) {
    Store(settings_.askForReview_dateOfLastRequest, ClampDate(v.time_since_epoch().count()));
}

ConfigurationManager::Date ConfigurationManager::reviewPrompt_dateOfFirstLaunch() const {
    return Date{std::chrono::seconds{ClampDate(settings_.reviewPrompt_dateOfFirstLaunch)}};
}

void ConfigurationManager::SetReviewPrompt_dateOfFirstLaunch(Date v) {
    Store(settings_.reviewPrompt_dateOfFirstLaunch, ClampDate(v.time_since_epoch().count()));
}

ConfigurationManager::Date ConfigurationManager::reviewPrompt_dateOfLastPrompt() const {
    return Date{std::chrono::seconds{ClampDate(settings_.reviewPrompt_dateOfLastPrompt)}};
}

void ConfigurationManager::SetReviewPrompt_dateOfLastPrompt(Date v) {
    Store(settings_.reviewPrompt_dateOfLastPrompt, ClampDate(v.time_since_epoch().count()));
}

// Looks the setting up by its tag in the file. An unknown name and the name of a number or date
// end alike: a warning and no value, so the caller has to check the result.
std::optional<bool> ConfigurationManager::GetBoolSetting(std::string_view name) const {
    for (const SettingEntry& entry : kSettingTable) {
        if (entry.tag != name) continue;
        if (auto* member = std::get_if<bool Settings::*>(&entry.member)) return settings_.**member;
        break;
    }
    Log::Warning("There is no yes/no setting named \"" + std::string(name) + "\"");
    return std::nullopt;
}

// Returns true when the name belongs to a yes/no setting, even if it already had that value. On
// false no field has been touched.
bool ConfigurationManager::SetBoolSetting(std::string_view name, bool value) {
    for (const SettingEntry& entry : kSettingTable) {
        if (entry.tag != name) continue;
        if (auto* member = std::get_if<bool Settings::*>(&entry.member)) {
            Store(settings_.**member, value);
            return true;
        }
        break;
    }
    Log::Warning("There is no yes/no setting named \"" + std::string(name) + "\"; nothing was changed");
    return false;
}

// ---- progress ---------------------------------------------------------------------------------

int32_t ConfigurationManager::GetHighScore(Level level) const {
    return ValueOr(highscores_, CreateKey(level), 0);
}

// Replaces the score without comparing, so a caller that wants to keep the best has to check
// first. The save that follows may still raise it to a higher score found in a changed file.
void ConfigurationManager::SetHighScore(Level level, int32_t score) {
    highscores_.insert_or_assign(CreateKey(level), score);
    Save();
}

bool ConfigurationManager::GetIsUnlocked(Level level, Stage stage) const {
    return ValueOr(unlocked_, CreateKey(level, stage), false);
}

void ConfigurationManager::SetIsUnlocked(Level level, Stage stage, bool isUnlocked) {
    unlocked_.insert_or_assign(CreateKey(level, stage), isUnlocked);
    Save();
}

bool ConfigurationManager::GetIsBeaten(Level level, Stage stage) const {
    return ValueOr(beaten_, CreateKey(level, stage), false);
}

void ConfigurationManager::SetIsBeaten(Level level, Stage stage, bool isBeaten) {
    beaten_.insert_or_assign(CreateKey(level, stage), isBeaten);
    Save();
}

// Stage Two is returned only when One is beaten and Two is not. With neither beaten, with both, or
// with Two alone, the answer is One, so a finished level starts again from the beginning.
Stage ConfigurationManager::GetFirstNonBeatenStage(Level level) const {
    return GetIsBeaten(level, Stage::One) && !GetIsBeaten(level, Stage::Two) ? Stage::Two : Stage::One;
}

int32_t ConfigurationManager::GetTotalScore() const {
    int64_t total = 0;
    // Added up in 64 bits and then clamped: 2000000000 and 1000000000 give 2147483647 instead of
    // wrapping to a negative total. The stored total is not a level, so it is not counted in.
    for (Level level : kOpponentLevels) total += GetHighScore(level);
    return int32_t(std::clamp<int64_t>(total, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// Returns the total as last stored, not the present sum; the two can differ until SetTotalScore is
// called.
int32_t ConfigurationManager::GetTotalHighscore() const {
    return ValueOr(highscores_, kTotalKey, 0);
}

// Stores the present sum even when it is lower than the stored total; any comparison is up to the
// caller.
void ConfigurationManager::SetTotalScore() {
    highscores_.insert_or_assign(std::string(kTotalKey), GetTotalScore());
    Save();
}

}  // namespace fw::core
