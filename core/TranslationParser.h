#pragma once
// Reads the tab-separated text table "Translations" for one language. Pure: text in, entries out,
// nothing logged, so the loader decides what to report and the parser can be fed arbitrary bytes.
//
// Layout of the table:
// - lines end with "\r\n", "\r" or "\n";
// - line 1 is the header: cell 0 is ignored, every further cell names a language ("English",
//   "German", ...); cells are separated by single tabs;
// - line 2 is never read (a free line for notes);
// - every further non-empty line is an entry: cell 0 the key, cell n the text in the language of
//   header cell n; "<br>" in a text stands for a line break.

#include <string>
#include <string_view>
#include <vector>

namespace fw::core {

struct TranslationEntry {
    // Where the text of an entry came from.
    enum class Source {
        Chosen = 0,   // the chosen language's cell
        English = 1,  // the line has no cell for the chosen language: its English cell
        Marker = 2,   // no usable cell at all: the marker "!" + key
    };

    std::string key;
    std::string text;  // "<br>" already turned into "\n"
    Source source = Source::Chosen;
};

struct ParsedTranslations {
    std::vector<std::string> languages;  // header cells from cell 1 on, in order
    int chosenColumn = -1;               // cell index of the texts used; -1 when there is none
    int englishColumn = -1;              // first "English" cell; -1 when there is none
    bool languageFound = false;          // the chosen column names the requested language itself
    std::vector<TranslationEntry> entries;  // in file order, repeated keys included
};

// What the player sees for a key without text: "!" and the key.
std::string TranslationMarker(std::string_view key);

// Chooses the column: walking the header from cell 1, the first cell naming the language is taken at
// once; otherwise the first "English" cell; otherwise none, and every entry gets its marker. A line
// whose key cell is empty is skipped: no lookup could ever reach it.
ParsedTranslations ParseTranslations(std::string_view text, std::string_view languageName);

// The lines of a text; "\r\n" counts as one break. A text ending in a break yields a final empty line.
std::vector<std::string_view> SplitTranslationLines(std::string_view text);

}  // namespace fw::core
