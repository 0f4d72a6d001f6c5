/*
 * Pins down how a tab-separated table becomes the texts shown for a language, through the parser
 * alone, through TranslationManager and on the shipped table. The order checked throughout is the
 * wanted language's cell, then the English one, then a marker made of "!" and the key. Logging is
 * checked as closely as the texts, so where a LogCapture is created or cleared matters: it
 * separates what a load reports from what a later lookup reports. The last fixture holds the
 * shipped table against the key list in TranslationKeys.h, in both directions.
 */
#include "core/TranslationManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <ostream>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "core/TranslationKeys.h"
#include "core/TranslationParser.h"
#include "platform/Log.h"
#include "platform/Resources.h"

namespace fw::core {
namespace {

// Lines of exactly this level and text.
int CountExact(const LogCapture& log, LogLevel level, std::string_view text) {
    int n = 0;
    for (const auto& line : log.lines()) n += (line.level == level && line.text == text) ? 1 : 0;
    return n;
}

// Complements CountExact: that one proves a line was logged with its exact wording, while this one
// proves that nothing else came at the same level.
int CountLevel(const LogCapture& log, LogLevel level) {
    int n = 0;
    for (const auto& line : log.lines()) n += line.level == level ? 1 : 0;
    return n;
}

// ---- choosing the column ------------------------------------------------------------------------

struct ColumnCase {
    const char* name;
    const char* table;
    const char* language;
    const char* expected;  // text of "Hello"
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of ColumnCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const ColumnCase& c, std::ostream* os) { *os << c.name; }

class TranslationColumnTest : public ::testing::TestWithParam<ColumnCase> {};

TEST_P(TranslationColumnTest, PicksTheLanguageElseEnglish) {
    const ColumnCase& c = GetParam();
    TranslationManager table;
    LogCapture log;
    table.LoadLanguageFromText(c.language, c.table);
    EXPECT_EQ(table.GetText("Hello"), c.expected);
    // The language asked for is reported even when its column is absent: NoGermanColumn reads its
    // text from the English column and still expects "German" here.
    EXPECT_EQ(table.usedLanguage(), c.language);
    EXPECT_EQ(CountLevel(log, LogLevel::Error), 0);
    // Falling back to a whole English column counts as normal. It may leave a line of level
    // Message, which MissingLanguageIsNotedOnce checks, but neither a warning nor an error.
    EXPECT_EQ(CountLevel(log, LogLevel::Warning), 0);
}

// The lambda at the end turns each case's name into part of the test name, so names must be unique
// and made of letters and digits. With two German columns the leftmost wins, hence "Hallo" and not
// "Servus".
INSTANTIATE_TEST_SUITE_P(
    Header, TranslationColumnTest,
    ::testing::Values(
        ColumnCase{"GermanColumn", "Key\tEnglish\tGerman\n-\nHello\tHello\tHallo\n", "German",
                   "Hallo"},
        ColumnCase{"NoGermanColumn", "Key\tEnglish\tFrench\n-\nHello\tHello\tBonjour\n", "German", "Hello"},
        ColumnCase{"GermanBeforeEnglish", "Key\tGerman\tEnglish\n-\nHello\tHallo\tHello\n", "German", "Hallo"},
        ColumnCase{"GermanBeforeEnglishOtherDevice", "Key\tGerman\tEnglish\n-\nHello\tHallo\tHello\n", "Spanish",
                   "Hello"},
        ColumnCase{"EnglishDevice", "Key\tGerman\tEnglish\tFrench\n-\nHello\tHallo\tHello\tBonjour\n", "English",
                   "Hello"},
        ColumnCase{"FirstOfTwoSameColumns", "Key\tGerman\tGerman\tEnglish\n-\nHello\tHallo\tServus\tHello\n",
                   "German", "Hallo"},
        ColumnCase{"HeaderCellZeroIsNotALanguage", "German\tEnglish\n-\nHello\tHello\n", "German", "Hello"}),
    [](const auto& param) { return std::string(param.param.name); });

// ---- entries --------------------------------------------------------------------------------------

struct EntryCase {
    const char* what;
    const char* table;
    const char* key;
    const char* expected;  // text of the key for a German device
};

TEST(TranslationManagerTest, EntryTexts) {
    // Entries start at the third line whatever the second one holds: "Hello" on line two stays
    // unknown and yields "!Hello", while "Other" on line three is found. Cells are not trimmed
    // either: the row "S", " a ", " b " gives German, column 2, the text " b " with both spaces.
    const EntryCase cases[] = {
        {"line break tag", "Key\tGerman\n-\nTwo\tfirst<br>second\n", "Two", "first\nsecond"},
        {"tags at the ends", "Key\tGerman\n-\nEnds\t<br>a<br><br>\n", "Ends", "\na\n\n"},
        {"line two is no entry", "Key\tGerman\nHello\tfrom line two\nOther\tthree\n", "Hello", "!Hello"},
        {"line three is", "Key\tGerman\nHello\tfrom line two\nOther\tthree\n", "Other", "three"},
        {"CR LF", "Key\tGerman\r\nnotes\r\nA\ta\r\nB\tb", "A", "a"},
        {"lone CR", "Key\tGerman\rnotes\rA\ta\rB\tb", "A", "a"},
        {"empty lines between", "Key\tGerman\n-\n\n\r\n\rA\ta\n\n", "A", "a"},
        {"no final break", "Key\tGerman\n-\nA\ta", "A", "a"},
        {"empty cell is an empty text", "Key\tEnglish\tGerman\tFrench\n-\nE\tHello\t\tBonjour\n", "E", ""},
        {"spaces belong to the text", "Key\tEnglish\tGerman\n-\nS\t a \t b \n", "S", " b "},
        {"keys are case-sensitive", "Key\tGerman\n-\nHello\thallo\n", "hello", "!hello"},
    };
    for (const EntryCase& c : cases) {
        // All cases share one test body, so the trace is what tells which of them a failure
        // belongs to.
        SCOPED_TRACE(c.what);
        TranslationManager table;
        table.LoadLanguageFromText("German", c.table);
        EXPECT_EQ(table.GetText(c.key), c.expected);
    }
}

TEST(TranslationManagerTest, MissingKeyShowsMarkerAndLogs) {
    TranslationManager table;
    table.LoadLanguageFromText("English", "Key\tEnglish\n-\nHello\tHello\n");
    LogCapture log;
    EXPECT_EQ(table.GetText("Goodbye"), "!Goodbye");
    // An empty key gets no special treatment: the marker is "!" followed by nothing, and the error
    // quotes an empty name.
    EXPECT_EQ(table.GetText(""), "!");
    EXPECT_EQ(CountExact(log, LogLevel::Error, "No entry for 'Goodbye'"), 1);
    EXPECT_EQ(CountExact(log, LogLevel::Error, "No entry for ''"), 1);
}

TEST(TranslationManagerTest, EmptyTableBeforeLoading) {
    TranslationManager table;
    LogCapture log;
    EXPECT_EQ(table.GetText("Ok"), "!Ok");
    EXPECT_EQ(table.usedLanguage(), "");
    EXPECT_EQ(CountExact(log, LogLevel::Error, "No entry for 'Ok'"), 1);
}

TEST(TranslationManagerTest, DuplicateKeyWarnsAndLastWins) {
    TranslationManager table;
    LogCapture log;
    // Both rows have the key Hello, so the second replaces "Hallo" with "Servus". The warning
    // names the language being loaded and the key, not the two texts.
    table.LoadLanguageFromText("German", "Key\tEnglish\tGerman\n-\nHello\tHello\tHallo\nHello\tHi\tServus\n");
    EXPECT_EQ(table.GetText("Hello"), "Servus");
    EXPECT_EQ(CountExact(log, LogLevel::Warning, "Language German contains duplicate entry for Hello"), 1);
}

TEST(TranslationManagerTest, LoadingAgainKeepsEarlierEntries) {
    TranslationManager table;
    table.LoadLanguageFromText("English", "Key\tEnglish\n-\nOld\told\nBoth\tfirst\n");
    LogCapture log;
    // A second load merges into the table instead of clearing it. Old is only in the first text
    // and survives, New is added, and Both goes from "first" to "zweite" with the same warning as
    // a duplicate inside one text.
    table.LoadLanguageFromText("German", "Key\tEnglish\tGerman\n-\nBoth\tsecond\tzweite\nNew\tnew\tneu\n");
    EXPECT_EQ(table.GetText("Old"), "old");
    EXPECT_EQ(table.GetText("Both"), "zweite");
    EXPECT_EQ(table.GetText("New"), "neu");
    EXPECT_EQ(table.usedLanguage(), "German");
    EXPECT_EQ(CountExact(log, LogLevel::Warning, "Language German contains duplicate entry for Both"), 1);
}

TEST(TranslationManagerTest, LinesWithoutKeyAreSkipped) {
    // Spreadsheet exports write separator rows of bare tabs; they are not entries.
    TranslationManager table;
    LogCapture log;
    // Three of the four rows after the separator have an empty first cell, one of them with text
    // behind it. Only A counts, so the size is 1, and the skipped rows must not be logged.
    table.LoadLanguageFromText("English", "Key\tEnglish\n-\n\t\t\nA\ta\n\tstray text\n\t\n");
    EXPECT_EQ(table.size(), 1u);
    EXPECT_EQ(CountLevel(log, LogLevel::Warning), 0);
    EXPECT_EQ(CountLevel(log, LogLevel::Error), 0);
}

// ---- where the table does not cover the language ------------------------------------------------

TEST(TranslationManagerTest, NoLanguageAndNoEnglishColumnShowsMarkersWithOneError) {
    TranslationManager table;
    LogCapture log;
    table.LoadLanguageFromText("German", "Key\tFrench\tSpanish\n-\nHello\tBonjour\tHola\nBye\tSalut\tAdios\n");
    EXPECT_EQ(CountLevel(log, LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("no column for German and no English column"));
    // Drops the load's error so that the check below sees the lookups alone. Unlike a key the
    // table has never seen, a row without a usable column is known and answers with its marker
    // silently.
    log.Clear();
    EXPECT_EQ(table.GetText("Hello"), "!Hello");
    EXPECT_EQ(table.GetText("Bye"), "!Bye");
    EXPECT_TRUE(log.lines().empty()) << "the load already said it once";
}

TEST(TranslationManagerTest, MissingLanguageIsNotedOnce) {
    TranslationManager table;
    LogCapture log;
    table.LoadLanguageFromText("Italian", "Key\tEnglish\tGerman\n-\nA\ta\tA\nB\tb\tB\n");
    EXPECT_EQ(CountExact(log, LogLevel::Message, "Translations: no column for Italian; using English"), 1);
    // Two rows take their text from English, yet the log holds a single line: the note belongs to
    // the load, not to each row.
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(table.GetText("B"), "b");
}

struct ShortRowCase {
    const char* name;
    const char* table;
    const char* language;
    const char* expected;  // text of "Short"
    // The complete text of the one warning the load may give. It names the language whose cell is
    // missing and says what is shown instead.
    const char* warning;
};

void PrintTo(const ShortRowCase& c, std::ostream* os) { *os << c.name; }

class TranslationShortRowTest : public ::testing::TestWithParam<ShortRowCase> {};

// A short row ends before the column it is read from. That differs from an empty cell, which is a
// valid empty text: "E\tHello\t\tBonjour" gives German "", whereas a row that stops after "Hello"
// falls back to English.
TEST_P(TranslationShortRowTest, FallsBackToEnglishThenMarkerWithOneWarning) {
    const ShortRowCase& c = GetParam();
    TranslationManager table;
    LogCapture log;
    table.LoadLanguageFromText(c.language, c.table);
    EXPECT_EQ(CountLevel(log, LogLevel::Warning), 1);
    EXPECT_EQ(CountExact(log, LogLevel::Warning, c.warning), 1);
    log.Clear();
    EXPECT_EQ(table.GetText("Short"), c.expected);
    // The complete row beside the short one must be unaffected. It reads "voll" in every case,
    // also for French, where the English column holds that word.
    EXPECT_EQ(table.GetText("Full"), "voll");
    EXPECT_TRUE(log.lines().empty());
}

// In LanguageFarRight German is column 3 but the row ends at column 2, so the text comes from
// English in column 1 and not from the nearer French cell. In EnglishItselfShort French has no
// column, so English in column 2 is chosen; the row ends at column 1, and the German "kurz" is not
// borrowed: the marker is shown.
INSTANTIATE_TEST_SUITE_P(
    Rows, TranslationShortRowTest,
    ::testing::Values(
        ShortRowCase{"EnglishCellLeft", "Key\tEnglish\tGerman\n-\nShort\tshort<br>text\nFull\tfull\tvoll\n", "German",
                     "short\ntext", "Translations: entry Short has no German text; using English"},
        ShortRowCase{"LanguageFarRight", "Key\tEnglish\tFrench\tGerman\n-\nShort\tshort\tcourt\nFull\tfull\tplein\tvoll\n",
                     "German", "short", "Translations: entry Short has no German text; using English"},
        ShortRowCase{"KeyOnly", "Key\tEnglish\tGerman\n-\nShort\nFull\tfull\tvoll\n", "German", "!Short",
                     "Translations: entry Short has no German text; showing its key marker"},
        ShortRowCase{"EnglishItselfShort", "Key\tGerman\tEnglish\n-\nShort\tkurz\nFull\tvoll\tvoll\n", "French",
                     "!Short", "Translations: entry Short has no English text; showing its key marker"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(TranslationParserTest, ReportsColumnsAndSources) {
    const ParsedTranslations p =
        ParseTranslations("Key\tGerman\tEnglish\n-\nA\ta\tA\nB\n\nC\tc\n", "German");
    // The language list leaves out the key cell, but the column numbers below count it: German is
    // languages[0] and column 1.
    EXPECT_EQ(p.languages, (std::vector<std::string>{"German", "English"}));
    EXPECT_EQ(p.chosenColumn, 1);
    EXPECT_EQ(p.englishColumn, 2);
    EXPECT_TRUE(p.languageFound);
    // A, B and C make three entries; the empty line between B and C makes none. B has no cell
    // besides its key, so English cannot help and its source is Marker.
    ASSERT_EQ(p.entries.size(), 3u);
    EXPECT_EQ(p.entries[0].source, TranslationEntry::Source::Chosen);
    EXPECT_EQ(p.entries[1].source, TranslationEntry::Source::Marker);
    EXPECT_EQ(p.entries[2].text, "c");
}

TEST(TranslationParserTest, DegenerateTexts) {
    for (const char* text : {"", "\n", "\r\n\r\n", "Key", "Key\tEnglish", "\t\t\t\n\n\n", "<br>\t<br>\n<br>\n<br>\t<br>"}) {
        const ParsedTranslations p = ParseTranslations(text, "English");
        for (const auto& e : p.entries) {
            EXPECT_FALSE(e.key.empty()) << text;
            // Marker texts are exempt because they repeat the key, and a key may itself contain
            // the tag: the last sample has rows whose key is "<br>".
            if (e.source != TranslationEntry::Source::Marker) {
                EXPECT_EQ(e.text.find("<br>"), std::string::npos) << text;
            }
        }
    }
    // -1 stands for no column at all, neither the wanted language nor English.
    EXPECT_EQ(ParseTranslations("", "English").chosenColumn, -1);
    EXPECT_EQ(ParseTranslations("Key\tEnglish\n-\n<br>\t<br>", "").entries.at(0).text, "\n");
}

TEST(TranslationParserTest, SplitLines) {
    using V = std::vector<std::string_view>;
    // CR LF is one break, while a lone CR or LF is a break of its own. A text with n breaks gives
    // n + 1 lines, so "\n\r" gives three empty ones and an empty text gives one.
    EXPECT_EQ(SplitTranslationLines("a\r\nb\rc\nd"), (V{"a", "b", "c", "d"}));
    EXPECT_EQ(SplitTranslationLines("a\r\n"), (V{"a", ""}));
    EXPECT_EQ(SplitTranslationLines("\n\r"), (V{"", "", ""}));
    EXPECT_EQ(SplitTranslationLines(""), (V{""}));
}

// ---- reading the resource -------------------------------------------------------------------------

class TranslationResourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name in the path keeps the tests of this fixture in separate folders, so
        // TearDown of one cannot remove files another still reads.
        dir_ = std::filesystem::temp_directory_path() /
               ("fw_translations_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
        resources_.SetRoot(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    void Write(const std::string& name, const std::string& text) {
        // Binary mode keeps "\n" from becoming CR LF on Windows. The stream is a temporary, so the
        // file is flushed and closed at the end of the statement, before a test loads it.
        std::ofstream(dir_ / name, std::ios::binary) << text;
    }

    std::filesystem::path dir_;
    Resources resources_;
};

TEST_F(TranslationResourceTest, ReadsTheTsvFile) {
    Write("Translations.tsv", "Key\tEnglish\tGerman\n-\nOk\tOK\tJawohl\n");
    TranslationManager table;
    table.LoadLanguage("German", resources_);
    EXPECT_EQ(table.GetText("Ok"), "Jawohl");
}

TEST_F(TranslationResourceTest, MissingResourceIsReportedAndEveryTextShowsItsMarker) {
    TranslationManager table;
    LogCapture log;
    table.LoadLanguage("German", resources_);
    EXPECT_TRUE(log.Contains("Resource not found: \"Translations\""));
    // After the missing resource the load also reports missing columns, just as it would for an
    // empty text. The table stays usable and answers with markers.
    EXPECT_TRUE(log.Contains("no column for German and no English column"));
    EXPECT_EQ(table.GetText("Ok"), "!Ok");
}

TEST(TranslationManagerInstanceTest, OneInstanceEvenWhenFirstUsedFromManyThreads) {
    // Sized before any thread starts and never resized, so each thread writes its own element
    // without a lock. The joins below must come before the elements are read.
    std::vector<TranslationManager*> seen(8, nullptr);
    std::vector<std::thread> threads;
    for (size_t i = 0; i < seen.size(); ++i) {
        threads.emplace_back([&seen, i] { seen[i] = &TranslationManager::Instance(); });
    }
    for (auto& t : threads) t.join();
    for (TranslationManager* p : seen) EXPECT_EQ(p, &TranslationManager::Instance());
}

// ---- the game's own table -------------------------------------------------------------------------

// The distinct placeholders "{n}" of a text, sorted; a brace that opens or closes none reads "{?" or "}?".
std::string Placeholders(std::string_view text) {
    // The set sorts and drops repeats, so translations may use placeholders in another order or
    // more than once: "{1} {0} {0}" gives "{0}{1}".
    std::set<std::string> found;
    for (size_t i = 0; i < text.size(); ++i) {
        // Only a single digit counts. "{12}" fails this test at its first brace and gives "{?}?",
        // which matches no proper list of placeholders.
        if (text[i] == '{' && i + 2 < text.size() && text[i + 1] >= '0' && text[i + 1] <= '9' && text[i + 2] == '}') {
            found.insert(std::string(text.substr(i, 3)));
            // Steps over the digit and the closing brace, which would otherwise be recorded as a
            // stray "}?".
            i += 2;
        } else if (text[i] == '{' || text[i] == '}') {
            found.insert(text[i] == '{' ? "{?" : "}?");
        }
    }
    std::string joined;
    for (const auto& p : found) joined += p;
    return joined;
}

// Valid UTF-8 of code points up to U+00FF: a glyph atlas of Latin-1 draws every text.
bool IsLatin1Utf8(std::string_view text) {
    for (size_t i = 0; i < text.size(); ++i) {
        // Plain char may be signed, which would make bytes from 0x80 up negative and let them pass
        // the comparison below as ASCII.
        const auto b = static_cast<unsigned char>(text[i]);
        if (b < 0x80) {
            if (b < 0x20 && b != '\n') return false;
            continue;
        }
        // These two lead bytes cover exactly U+0080 to U+00FF: C2 80 is the first and C3 BF the
        // last. A continuation byte without a lead, an overlong form or a longer sequence is
        // refused here, as is a lead byte at the very end.
        if ((b != 0xC2 && b != 0xC3) || i + 1 >= text.size()) return false;
        const auto c = static_cast<unsigned char>(text[++i]);
        if ((c & 0xC0) != 0x80) return false;
    }
    return true;
}

class GameTranslationsTest : public ::testing::Test {
protected:
    // The table is read once for the whole suite and shared by its tests, which only read it.
    // TearDownTestSuite frees it.
    static void SetUpTestSuite() {
        Resources resources;
        text_ = new std::string(resources.LoadText("Translations"));
    }
    static void TearDownTestSuite() {
        delete text_;
        text_ = nullptr;
    }
    static std::string* text_;
};
std::string* GameTranslationsTest::text_ = nullptr;

TEST_F(GameTranslationsTest, HeaderNamesTheFourLanguages) {
    ASSERT_FALSE(text_->empty()) << "assets/Translations.tsv not found";
    const ParsedTranslations p = ParseTranslations(*text_, "English");
    EXPECT_EQ(p.languages,
              std::vector<std::string>(test::kTranslationLanguages.begin(), test::kTranslationLanguages.end()));
}

TEST_F(GameTranslationsTest, EveryKeyHasATextInEveryLanguage) {
    std::set<std::string_view> wanted;
    for (const auto& k : test::kTranslationKeys) EXPECT_TRUE(wanted.insert(k.key).second) << "listed twice: " << k.key;

    for (std::string_view language : test::kTranslationLanguages) {
        SCOPED_TRACE(std::string(language));
        const ParsedTranslations p = ParseTranslations(*text_, language);
        // Has to stop the test: without the column the entries would be filled from English, and
        // the checks below would judge the wrong language.
        ASSERT_TRUE(p.languageFound);
        std::map<std::string, std::string> texts;
        for (const auto& e : p.entries) {
            // A source other than Chosen means the row is too short for this language and shows
            // English or its marker, which the text alone would not reveal.
            EXPECT_EQ(e.source, TranslationEntry::Source::Chosen) << "short line: " << e.key;
            EXPECT_TRUE(texts.emplace(e.key, e.text).second) << "duplicate: " << e.key;
            // This loop finds rows the key list does not know; the loop over the keys further down
            // finds listed keys that have no row. Both are needed to keep table and list equal.
            EXPECT_TRUE(wanted.count(e.key)) << "not a key the game uses: " << e.key;
        }
        for (const auto& k : test::kTranslationKeys) {
            auto it = texts.find(std::string(k.key));
            if (it == texts.end()) {
                ADD_FAILURE() << "missing: " << k.key;
                continue;
            }
            const std::string& text = it->second;
            EXPECT_FALSE(text.empty()) << k.key;
            EXPECT_NE(text.front(), ' ') << k.key;
            EXPECT_NE(text.back(), ' ') << k.key;
            EXPECT_TRUE(IsLatin1Utf8(text)) << k.key << ": " << text;
            // Ties each language to the same placeholders, so a translation that loses or mistypes
            // one fails here.
            EXPECT_EQ(Placeholders(text), k.placeholders) << k.key << ": " << text;
        }
    }
}

TEST_F(GameTranslationsTest, LoadsThroughTheResourceWithoutComplaint) {
    Resources resources;
    TranslationManager table;
    LogCapture log;
    table.LoadLanguage("German", resources);
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(table.size(), std::size(test::kTranslationKeys));
    EXPECT_EQ(table.GetText("Ok"), "OK");
    // The line break is the table's tag already converted, while "{0}" and "{1}" come back
    // unfilled: GetText does not insert values.
    EXPECT_EQ(table.GetText("YouHaveBeatenTheLastOpponent"), "Du hast den letzten Gegner\n{0} zu {1} besiegt!");
}

}  // namespace
}  // namespace fw::core
