#include "core/ConfigurationManager.h"

#include <algorithm>
#include <atomic>
#include <cmath>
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

struct SettingEntry {
    std::string_view tag;
    Member member;
    // Settings that came after the first files were written: a file without the tag is from before
    // them, not damaged, and the setting quietly keeps its default.
    bool addedLater = false;
};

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
    {"newsIndex", &Settings::newsIndex},
    {"zeroAngleX", &Settings::zeroAngleX},
    {"zeroAngleY", &Settings::zeroAngleY},
    {"zeroAngleZ", &Settings::zeroAngleZ},
    {"askForReview_hasUserDeclinedToRate", &Settings::askForReview_hasUserDeclinedToRate},
    {"askForReview_hasUserRatedCurrentVersion", &Settings::askForReview_hasUserRatedCurrentVersion},
    {"askForReview_dateOfLastRequest", &Settings::askForReview_dateOfLastRequest},
    {"askForReview_stagesPlayed", &Settings::askForReview_stagesPlayed},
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
    {"aimTrail", &Settings::aimTrail, true},
};

constexpr std::string_view kVersionTag = "version";

// The built-in password, joined at run time so that it is not one plain string in the program.
std::string DefaultSavePassword() {
    constexpr std::string_view kPieces[] = {"Qm7vRt2", "fLx9KpWz4", "HsN3bYc8Dq"};
    std::string password;
    for (auto piece : kPieces) password += piece;
    return password;
}

int64_t ClampDate(int64_t seconds) {
    return std::clamp(seconds, ConfigurationManager::kEarliestDate.time_since_epoch().count(),
                      ConfigurationManager::kLatestDate.time_since_epoch().count());
}

std::string JoinPath(const std::filesystem::path& folder, std::string_view name) {
    std::string base = folder.string();
    while (base.size() > 1 && base.back() == '/') base.pop_back();
    return base + std::string(name);
}

template <typename Map, typename Key>
typename Map::mapped_type ValueOr(const Map& map, const Key& key, typename Map::mapped_type fallback) {
    auto it = map.find(key);
    return it == map.end() ? fallback : it->second;
}

// The instance and the lock that guards its creation.
struct Singleton {
    std::mutex lock;
    std::unique_ptr<ConfigurationManager> instance;
    std::atomic<ConfigurationManager*> published{nullptr};
    ConfigurationManager::Setup setup;
};

Singleton& GetSingleton() {
    static Singleton singleton;
    return singleton;
}

}  // namespace

ConfigurationManager& ConfigurationManager::Instance() {
    auto& s = GetSingleton();
    if (auto* p = s.published.load(std::memory_order_acquire)) return *p;
    std::lock_guard guard(s.lock);
    if (!s.instance) {
        s.instance.reset(new ConfigurationManager(s.setup));
        s.published.store(s.instance.get(), std::memory_order_release);
    }
    return *s.instance;
}

void ConfigurationManager::Reset(Setup setup) {
    auto& s = GetSingleton();
    std::lock_guard guard(s.lock);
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
    for (Level level : kAllLevels) {
        highscores_[CreateKey(level)] = 0;
        for (Stage stage : kAllStages) {
            beaten_[CreateKey(level, stage)] = false;
            unlocked_[CreateKey(level, stage)] = false;
        }
    }
    highscores_[std::string(kTotalKey)] = 0;
    Load();
}

ConfigurationManager::~ConfigurationManager() = default;

std::string ConfigurationManager::CreateKey(Level level) { return std::string(LevelName(level)); }

std::string ConfigurationManager::CreateKey(Level level, Stage stage) {
    return std::string(LevelName(level)) + "_" + std::string(StageName(stage));
}

// ---- loading ----------------------------------------------------------------------------------

void ConfigurationManager::Load() {
    const bool haveConfiguration = SaveFile::Exists(saveGamePath_);
    const bool haveProgress =
        SaveFile::Exists(highscorePath_) || SaveFile::Exists(unlockedPath_) || SaveFile::Exists(beatenPath_);
    if (!haveConfiguration && !haveProgress) return;  // a new installation: the defaults stand

    bool failed = false;
    std::optional<int32_t> version;
    if (!haveConfiguration) {
        // Progress without settings: keep the progress rather than overwrite it with zeros later.
        Log::Warning("The settings file " + saveGamePath_ + " is missing; settings start from their defaults, "
                     "the progress files are still read");
    } else if (auto data = SaveFile::Read(saveGamePath_, password_); !data) {
        ReportReadFailure(data.error());
        KeepUnreadable(saveGamePath_);
        failed = true;
    } else {
        if (auto v = data->Get<int32_t>(kVersionTag)) {
            version = *v;
        } else {
            ReportReadFailure(v.error());
            failed = true;
        }
        // A missing or unfit tag keeps its default; the tags after it are still read.
        for (const SettingEntry& entry : kSettingTable) {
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
                        if (!std::isfinite(*value)) {
                            ReportReadFailure("the tag \"" + std::string(entry.tag) + "\" in " + saveGamePath_ +
                                              " holds a value that is not a finite number");
                            failed = true;
                            return;
                        }
                    }
                    if constexpr (std::is_same_v<T, int64_t>) *value = ClampDate(*value);
                    settings_.*member = *value;
                },
                entry.member);
        }
    }

    // Each progress file is read even when the settings were not, so that none is overwritten with zeros.
    failed = !LoadDictionary(highscorePath_, highscores_) | failed;
    failed = !LoadDictionary(unlockedPath_, unlocked_) | failed;
    failed = !LoadDictionary(beatenPath_, beaten_) | failed;

    if (!failed && version && *version < kVersion) UpdateVersionFrom(*version);
}

template <typename Dictionary>
bool ConfigurationManager::LoadDictionary(const std::string& path, Dictionary& into) {
    if (!SaveFile::Exists(path)) {
        ReportReadFailure(path + " does not exist");
        return false;
    }
    auto data = SaveFile::Read(path, password_);
    if (!data) {
        ReportReadFailure(data.error());
        KeepUnreadable(path);
        return false;
    }
    auto dictionary = data->template GetWholeFile<Dictionary>();
    if (!dictionary) {
        ReportReadFailure(dictionary.error());
        KeepUnreadable(path);
        return false;
    }
    // Keys the file lacks keep their initial values; keys the game does not know are kept and written back.
    for (auto& [key, value] : *dictionary) into.insert_or_assign(key, value);
    return true;
}

void ConfigurationManager::ReportReadFailure(const std::string& message) {
    Log::Error("Exception trying to load configuration: " + message);
}

void ConfigurationManager::KeepUnreadable(const std::string& path) {
    constexpr int kMaxCopies = 9;
    std::string reason = "every name for a copy is taken";
    for (int n = 1; n <= kMaxCopies; ++n) {
        std::string copy = path;
        copy += kDamagedSuffix;
        if (n > 1) {
            copy += '.';
            copy += std::to_string(n);
        }
        std::error_code ec;
        if (std::filesystem::exists(copy, ec) || ec) continue;
        if (std::filesystem::copy_file(path, copy, std::filesystem::copy_options::none, ec)) {
            Log::Warning("Kept the unreadable file " + path + " as " + copy +
                         "; the game goes on with what it could read and saves over the original");
            return;
        }
        reason = ec.message();
        break;
    }
    doNotRewrite_.insert(path);
    Log::Error("Could not keep a copy of the unreadable file " + path + " (" + reason +
               "); it is left as it is and not saved again in this run");
}

void ConfigurationManager::UpdateVersionFrom(int32_t oldVersion) {
    Log::Message("Updating the settings from version " + std::to_string(oldVersion) + " to " +
                 std::to_string(kVersion));
    if (setup_.resetReviewRequests) setup_.resetReviewRequests();
    SetAskForReview_hasUserRatedCurrentVersion(false);
    SetAskForReview_stagesPlayed(0);
    SetNewsIndex(0);
}

// ---- saving -----------------------------------------------------------------------------------

bool ConfigurationManager::MayWrite(const std::string& path) const { return !doNotRewrite_.contains(path); }

void ConfigurationManager::Save() {
    if (saveBatches_ > 0) {
        savePending_ = true;
        return;
    }
    savePending_ = false;
    if (MayWrite(saveGamePath_)) {
        SaveData data(saveGamePath_);
        data.Set(kVersionTag, kVersion);
        for (const SettingEntry& entry : kSettingTable) {
            std::visit([&](auto member) { data.Set(entry.tag, settings_.*member); }, entry.member);
        }
        WriteFile(saveGamePath_, data);
    }
    SaveDictionary(highscorePath_, highscores_);
    SaveDictionary(unlockedPath_, unlocked_);
    SaveDictionary(beatenPath_, beaten_);
}

template <typename Dictionary>
void ConfigurationManager::SaveDictionary(const std::string& path, const Dictionary& dictionary) {
    if (!MayWrite(path)) return;
    SaveData data(path);
    data.SetWholeFile(dictionary);
    WriteFile(path, data);
}

void ConfigurationManager::WriteFile(const std::string& path, const SaveData& data) {
    // Failures are logged by the save library; a key that cannot be derived is tried again next time.
    if (!sealingKey_) {
        auto key = SealingKey::Derive(password_);
        if (!key) {
            Log::Error("Cannot save " + path + ": " + key.error());
            return;
        }
        sealingKey_ = std::move(*key);
    }
    (void)SaveFile::Write(path, data, *sealingKey_);
}

// ---- settings ---------------------------------------------------------------------------------

void ConfigurationManager::StoreAngle(float& field, float value, const char* name) {
    if (!std::isfinite(value)) {
        Log::Warning(std::string("Refused a calibration value for ") + name + " that is not a finite number");
        return;
    }
    Store(field, value);
}

ConfigurationManager::Date ConfigurationManager::askForReview_dateOfLastRequest() const {
    return Date{std::chrono::seconds{ClampDate(settings_.askForReview_dateOfLastRequest)}};
}

void ConfigurationManager::SetAskForReview_dateOfLastRequest(Date v) {
    Store(settings_.askForReview_dateOfLastRequest, ClampDate(v.time_since_epoch().count()));
}

std::optional<bool> ConfigurationManager::GetBoolSetting(std::string_view name) const {
    for (const SettingEntry& entry : kSettingTable) {
        if (entry.tag != name) continue;
        if (auto* member = std::get_if<bool Settings::*>(&entry.member)) return settings_.**member;
        break;
    }
    Log::Warning("There is no yes/no setting named \"" + std::string(name) + "\"");
    return std::nullopt;
}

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

Stage ConfigurationManager::GetFirstNonBeatenStage(Level level) const {
    return GetIsBeaten(level, Stage::One) && !GetIsBeaten(level, Stage::Two) ? Stage::Two : Stage::One;
}

int32_t ConfigurationManager::GetTotalScore() const {
    int64_t total = 0;
    for (Level level : kOpponentLevels) total += GetHighScore(level);
    return int32_t(std::clamp<int64_t>(total, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

int32_t ConfigurationManager::GetTotalHighscore() const {
    return ValueOr(highscores_, kTotalKey, 0);
}

void ConfigurationManager::SetTotalScore() {
    highscores_.insert_or_assign(std::string(kTotalKey), GetTotalScore());
    Save();
}

}  // namespace fw::core
