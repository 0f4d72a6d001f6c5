// Arbitrary bytes as the translation table: parsing and loading never crash, and what comes out keeps
// the table's promises (keys without separators, texts without tags or separators).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/TranslationManager.h"
#include "core/TranslationParser.h"
#include "fuzz/FuzzCheck.h"

using fw::fuzz::Check;

namespace {

constexpr std::string_view kLanguages[] = {"English", "German", "French", "Spanish", "", "<br>", "\t"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The first byte picks the device language, the rest is the table.
    if (size == 0) return 0;
    const std::string_view language = kLanguages[data[0] % std::size(kLanguages)];
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

    const fw::core::ParsedTranslations parsed = fw::core::ParseTranslations(text, language);
    Check(parsed.chosenColumn == -1 ||
          (parsed.chosenColumn >= 1 && static_cast<size_t>(parsed.chosenColumn) <= parsed.languages.size()));
    for (const fw::core::TranslationEntry& entry : parsed.entries) {
        Check(!entry.key.empty());
        Check(entry.key.find_first_of("\t\r\n") == std::string::npos);
        Check(entry.text.find_first_of("\t\r") == std::string::npos);
        if (entry.source == fw::core::TranslationEntry::Source::Marker) {
            Check(entry.text == fw::core::TranslationMarker(entry.key));
        } else {
            Check(entry.text.find("<br>") == std::string::npos);
        }
    }

    fw::core::TranslationManager table;
    table.LoadLanguageFromText(language, text);
    Check(table.usedLanguage() == language);
    for (const fw::core::TranslationEntry& entry : parsed.entries) Check(table.HasText(entry.key));
    if (!parsed.entries.empty()) Check(table.GetText(parsed.entries.back().key) == parsed.entries.back().text);
    return 0;
}
