// What every board does with its text: how large it is drawn by its lines and language, and where it
// stands without an icon.
#include <gtest/gtest.h>

#include <string>

#include "MenuScene.h"
#include "core/TranslationManager.h"
#include "menus/StaticMenuBoard.h"
#include "platform/render/TextMesh.h"

namespace fw::test {
namespace {

using menus::Menu;
using menus::MenuBoard;

// Checks the scale and place of the text on menu boards. A small table gives texts of one to five
// lines in two languages; a test loads it and then makes a board, whose text is translated and
// scaled as it is made, and reads the text's transform. The language is held by the shared
// TranslationManager, so the fixture loads English from the resources again after each test.
constexpr float kOneLine = 0.024f;  // the board templates' scale of a single line

// Tabs separate the columns and <br> breaks a text into lines, so the number in a key such as T5
// is its count of lines.
constexpr const char* kTexts =
    "Key\tEnglish\tGerman\n"
    "Notes\t\t\n"
    "T1\tOne line\tEine Zeile\n"
    "T2\tOne<br>two\tEins<br>zwei\n"
    "T3\tOne<br>two<br>three\tEins<br>zwei<br>drei\n"
    "T5\ta<br>b<br>c<br>d<br>e\ta<br>b<br>c<br>d<br>e\n"
    "Long\tA title far too long to stand on one board at its size\tEin viel zu langer Titel\n";

class BoardTexts : public ::testing::Test {
protected:
    void TearDown() override { core::TranslationManager::Instance().LoadLanguage("English", scene.engine.resources()); }
    MenuScene scene;
};

TEST_F(BoardTexts, ATextIsScaledByItsLinesAndRunsSmallerInGerman) {
    struct Case {
        const char* key;
        const char* language;
        float scale;
    };
    const Case cases[] = {
        {"T1", "English", kOneLine},
        {"T2", "English", MenuBoard::kTwoOrThreeLinesScale},
        {"T3", "English", MenuBoard::kTwoOrThreeLinesScale},
        {"T5", "English", MenuBoard::kFourOrMoreLinesScale},
        {"T1", "German", kOneLine * 0.9f},
        {"T3", "German", MenuBoard::kTwoOrThreeLinesScale * 0.9f},
        {"T5", "German", MenuBoard::kFourOrMoreLinesScale * 0.9f},
    };
    for (const Case& c : cases) {
        // The language has to be loaded before the board is made. German multiplies each scale by
        // 0.9, so a single line goes from 0.024 to 0.0216.
        core::TranslationManager::Instance().LoadLanguageFromText(c.language, kTexts);
        Menu* menu = scene.MakeMenu();
        auto* board = menu->AddStaticMenuBoard(Menu::IconType::None, c.key, Menu::Size::Large);
        const Transform& text = board->text()->transform();
        EXPECT_FLOAT_EQ(text.localScale().x, c.scale) << c.key << " in " << c.language;
        EXPECT_EQ(text.localScale(), Vector3(text.localScale().x)) << "the same on all axes";
    }
}

TEST_F(BoardTexts, ASetTextWithALineBreakIsSmallAndStaysSoAndATooLongLineShrinksToTheBoard) {
    core::TranslationManager::Instance().LoadLanguageFromText("English", kTexts);
    Menu* menu = scene.MakeMenu();
    auto* board = menu->AddStaticMenuBoard(Menu::IconType::None, "T1", Menu::Size::Medium);
    TextMesh* text = board->text();
    board->SetText("You won!\nNew high score!", TextAlignment::Left);
    EXPECT_FLOAT_EQ(text->transform().localScale().x, MenuBoard::kSetTextMultiLineScale);
    EXPECT_EQ(text->alignment, TextAlignment::Left);
    // A single line does not bring the larger scale back, so a board keeps its letter size when
    // its text changes from several lines to one.
    board->SetText("Short", TextAlignment::Center);
    EXPECT_FLOAT_EQ(text->transform().localScale().x, MenuBoard::kSetTextMultiLineScale) << "the scale stays";

    // A line wider than the board's text band is drawn smaller, so that it stays on the wood.
    auto* title = menu->AddStaticMenuBoard(Menu::IconType::None, "Long", Menu::Size::Small);
    const TextLayoutResult& layout = title->text()->Layout();
    // The layout is measured before the transform's scale is applied, so the width on the board is
    // the product of the two.
    const float drawn = (layout.max.x - layout.min.x) * title->text()->transform().localScale().x;
    EXPECT_LT(title->text()->transform().localScale().x, kOneLine);
    // The line is fitted to the band exactly and not just made small enough, so it fills the width
    // it has.
    EXPECT_NEAR(drawn, title->centeredTextWidth, 1e-3f);
}

TEST_F(BoardTexts, WithoutAnIconTheTextStandsInTheMiddle) {
    Menu* menu = scene.MakeMenu();
    auto* plain = menu->AddStaticMenuBoard(Menu::IconType::None, "Pause", Menu::Size::Small);
    auto* withIcon = menu->AddStaticMenuBoard(Menu::IconType::Question, "Pause", Menu::Size::Small);
    EXPECT_EQ(plain->icon(), nullptr);
    EXPECT_FLOAT_EQ(plain->text()->transform().localPosition().x, 0.0f);
    // Stops the test if there is no icon, because its transform is read below.
    ASSERT_NE(withIcon->icon(), nullptr);
    EXPECT_LT(withIcon->text()->transform().localPosition().x, 0.0f) << "beside the icon, to its right";
    EXPECT_EQ(withIcon->icon()->transform().localPosition(), MenuBoard::kIconLocalPosition);
}

}  // namespace
}  // namespace fw::test
