/*
 * Keeps the table from key to text and fills it from one translation file. The LoadLanguage
 * overloads end in LoadLanguageFromText, where ParseTranslations picks the column and this code
 * logs the gaps and stores the entries.
 */
#include "core/TranslationManager.h"

#include "core/TranslationParser.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Resources.h"

namespace fw::core {
namespace {

constexpr std::string_view kResourcePath = "Translations";

}  // namespace

std::mutex TranslationManager::lock_;
std::unique_ptr<TranslationManager> TranslationManager::instance_;

TranslationManager& TranslationManager::Instance() {
    // Covers only the creation; loading and lookups take no lock.
    std::lock_guard<std::mutex> guard(lock_);
    if (!instance_) instance_ = std::make_unique<TranslationManager>();
    return *instance_;
}

void TranslationManager::LoadLanguage(std::string_view languageName) {
    if (Engine* engine = Engine::Current()) {
        LoadLanguage(languageName, engine->resources());
        return;
    }
    // With no engine running, a temporary Resources serves this one call.
    Resources resources;
    LoadLanguage(languageName, resources);
}

void TranslationManager::LoadLanguage(std::string_view languageName, Resources& resources) {
    // A missing resource is reported by Resources and reads as empty: every text then shows its marker.
    LoadLanguageFromText(languageName, resources.LoadText(kResourcePath));
}

void TranslationManager::LoadLanguageFromText(std::string_view languageName, std::string_view text) {
    usedLanguage_ = std::string(languageName);
    const ParsedTranslations parsed = ParseTranslations(text, languageName);

    if (parsed.chosenColumn < 0) {
        Log::Error("Translations: no column for " + usedLanguage_ +
                   " and no English column; every text shows its key marker");
    } else if (!parsed.languageFound) {
        Log::Message("Translations: no column for " + usedLanguage_ + "; using English");
    }

    for (const TranslationEntry& entry : parsed.entries) {
        // Without any column every entry is a marker, and the error above has already said so.
        if (parsed.chosenColumn >= 0 && entry.source != TranslationEntry::Source::Chosen) {
            const bool english = entry.source == TranslationEntry::Source::English;
            // Column 0 holds the keys and is left out of languages, hence the minus one: column 2
            // is languages[1].
            Log::Warning("Translations: entry " + entry.key + " has no " +
                         parsed.languages[static_cast<size_t>(parsed.chosenColumn - 1)] + " text; " +
                         (english ? "using English" : "showing its key marker"));
        }
        // Texts from an earlier load count as duplicates too, so loading a second language warns
        // for each key both share.
        auto [it, inserted] = idsToText_.try_emplace(entry.key, entry.text);
        if (!inserted) {
            Log::Warning("Language " + usedLanguage_ + " contains duplicate entry for " + entry.key);
            it->second = entry.text;
        }
    }
}

// The reference stays valid while other keys are added, because std::map does not move its nodes.
const std::string& TranslationManager::GetText(std::string_view key) const {
    if (!key.empty()) {
        if (auto it = idsToText_.find(key); it != idsToText_.end()) return it->second;
    }
    Log::Error("No entry for '" + std::string(key) + "'");
    // Markers are stored so that a reference can be returned, and kept apart from the table so
    // that HasText and size do not count them.
    auto it = markers_.find(key);
    if (it == markers_.end()) it = markers_.emplace(std::string(key), TranslationMarker(key)).first;
    return it->second;
}

bool TranslationManager::HasText(std::string_view key) const {
    return !key.empty() && idsToText_.find(key) != idsToText_.end();
}

}  // namespace fw::core
