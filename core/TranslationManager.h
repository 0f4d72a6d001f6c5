#pragma once
// Every text the player reads, looked up by key. One process-wide table, filled once at start-up from
// the resource "Translations" (layout in TranslationParser.h) for the language the device reports,
// by its English name ("English", "German", "French", ...).
//
// When the table does not cover the language:
// - no column for the language: the English column is used (one message line);
// - no English column either: every entry shows its marker "!" + key (one error line at load, none
//   at lookup);
// - an entry line too short for the chosen column: its English text, else its marker (one warning
//   line per such entry at load, none at lookup).
// A key that is not in the table at all logs "No entry for '<key>'" at every lookup and reads as its
// marker, so a missing text is visible on the board that shows it.

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

namespace fw {
class Resources;
}

namespace fw::core {

class TranslationManager {
public:
    // The game's table, created empty on first use.
    static TranslationManager& Instance();

    // A table of one's own (tests, tools); the game uses Instance().
    TranslationManager() = default;
    TranslationManager(const TranslationManager&) = delete;
    TranslationManager& operator=(const TranslationManager&) = delete;

    // Fills the table for the language from "Translations", read through the running engine's
    // resources (or the default asset folder when no engine runs). Entries already in the table stay
    // unless the file names them again; a key the file repeats logs a warning and the last one wins.
    void LoadLanguage(std::string_view languageName);
    void LoadLanguage(std::string_view languageName, Resources& resources);
    // The same from the table's text itself.
    void LoadLanguageFromText(std::string_view languageName, std::string_view text);

    // The text of the key, or its marker "!" + key with an error line when the table has none. The text
    // lives in the table (no copy): a later LoadLanguage may change it.
    const std::string& GetText(std::string_view key) const;
    bool HasText(std::string_view key) const;

    // The language passed to the last LoadLanguage (the about page and the board text size read it).
    const std::string& usedLanguage() const { return usedLanguage_; }
    size_t size() const { return idsToText_.size(); }

private:
    static std::mutex lock_;                         // guards the creation of the instance
    static std::unique_ptr<TranslationManager> instance_;

    std::string usedLanguage_;
    std::map<std::string, std::string, std::less<>> idsToText_;  // key -> text of the language
    mutable std::map<std::string, std::string, std::less<>> markers_;  // key -> marker, for keys without text
};

}  // namespace fw::core
