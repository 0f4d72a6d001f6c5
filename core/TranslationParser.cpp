/*
 * Turns tab-separated text into the entries of one language. The first line names the languages
 * from its second cell on, and the first cell of an entry line is its key. ParseTranslations
 * settles the column numbers from the header, then takes each text from the chosen column, the
 * English one or a marker, and notes in source when it had to fall back.
 */
#include "core/TranslationParser.h"

#include "platform/TextLines.h"

namespace fw::core {
namespace {

constexpr std::string_view kEnglish = "English";
constexpr std::string_view kLineBreakTag = "<br>";

// The cells are views into the line. Empty ones are kept so that columns stay aligned, and even an
// empty line gives one cell, so cells[0] exists.
std::vector<std::string_view> SplitCells(std::string_view line) {
    std::vector<std::string_view> cells;
    size_t start = 0;
    for (;;) {
        size_t tab = line.find('\t', start);
        if (tab == std::string_view::npos) {
            cells.push_back(line.substr(start));
            return cells;
        }
        cells.push_back(line.substr(start, tab - start));
        start = tab + 1;
    }
}

// Only the exact spelling of the tag counts; any other stays as text.
std::string ExpandLineBreaks(std::string_view cell) {
    std::string text;
    text.reserve(cell.size());
    size_t start = 0;
    for (size_t at = cell.find(kLineBreakTag); at != std::string_view::npos;
         at = cell.find(kLineBreakTag, start)) {
        text.append(cell.substr(start, at - start));
        text.push_back('\n');
        start = at + kLineBreakTag.size();
    }
    text.append(cell.substr(start));
    return text;
}

}  // namespace

std::string TranslationMarker(std::string_view key) {
    std::string marker = "!";
    marker.append(key);
    return marker;
}

std::vector<std::string_view> SplitTranslationLines(std::string_view text) { return SplitLines(text); }

ParsedTranslations ParseTranslations(std::string_view text, std::string_view languageName) {
    ParsedTranslations parsed;
    const std::vector<std::string_view> lines = SplitTranslationLines(text);

    // Relies on the split giving at least one line, even for empty text.
    const std::vector<std::string_view> header = SplitCells(lines.front());
    for (size_t c = 1; c < header.size(); ++c) {
        parsed.languages.emplace_back(header[c]);
        // The first English cell wins if the header repeats it.
        if (parsed.englishColumn < 0 && header[c] == kEnglish) parsed.englishColumn = static_cast<int>(c);
    }
    // The first cell naming the language wins; an empty name names none.
    for (size_t c = 1; !languageName.empty() && c < header.size(); ++c) {
        if (header[c] == languageName) {
            parsed.chosenColumn = static_cast<int>(c);
            parsed.languageFound = true;
            break;
        }
    }
    // This may still leave no column; hasCell then refuses it and the entries become markers.
    if (!parsed.languageFound) parsed.chosenColumn = parsed.englishColumn;

    // Line 2 is free for notes; entries start on line 3.
    for (size_t l = 2; l < lines.size(); ++l) {
        if (lines[l].empty()) continue;
        const std::vector<std::string_view> cells = SplitCells(lines[l]);
        // A line that starts with a tab has no key.
        if (cells[0].empty()) continue;

        TranslationEntry entry;
        entry.key = std::string(cells[0]);
        // The sign is tested before the cast, which would turn a negative column into a huge
        // number. With two cells, column 1 exists and column 2 does not.
        const auto hasCell = [&](int column) { return column > 0 && static_cast<size_t>(column) < cells.size(); };
        // An empty cell counts as present: the text is then empty, with no fallback to English.
        if (hasCell(parsed.chosenColumn)) {
            entry.text = ExpandLineBreaks(cells[static_cast<size_t>(parsed.chosenColumn)]);
        } else if (hasCell(parsed.englishColumn)) {
            entry.text = ExpandLineBreaks(cells[static_cast<size_t>(parsed.englishColumn)]);
            entry.source = TranslationEntry::Source::English;
        } else {
            entry.text = TranslationMarker(entry.key);
            entry.source = TranslationEntry::Source::Marker;
        }
        parsed.entries.push_back(std::move(entry));
    }
    return parsed;
}

}  // namespace fw::core
