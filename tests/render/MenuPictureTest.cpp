// The menus as the player sees them over Wilbur's meadow, drawn by the GL renderer offscreen: a column
// of wooden boards on their poles, the texts in ink on the planed faces, the command boards hinged on
// alternate poles with their icons, switches on their faces, and a result menu with its picture.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "MenuPictureFixture.h"
#include "core/GameManager.h"
#include "core/Singletons.h"
#include "core/TextureResource.h"
#include "core/TranslationManager.h"
#include "game/ArtPalette.h"
#include "game/MenuLook.h"
#include "game/MenuParts.h"
#include "menus/CommandMenuBoard.h"
#include "menus/IngameMenu.h"
#include "menus/LeftRightMenu.h"
#include "menus/NextTurnMenu.h"
#include "menus/OnOffMenuBoard.h"
#include "menus/SettingsMenu.h"
#include "menus/SpinningMenuBoard.h"
#include "menus/StaticMenuBoard.h"
#include "menus/StaticMenuImageBoard.h"
#include "platform/Device.h"
#include "platform/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextMesh.h"

namespace fw::testing {
namespace {

using menus::Menu;

// A menu with one board of each kind that turns or flaps, over two switches set one on, one off.
class BoardsMenu : public Menu {
public:
    void Awake() override {
        MenuAwake();
        gameObject().SetName("Boards Menu");
        title = AddStaticMenuBoard(IconType::Question, "LeftOrRight", Size::Small);
        AddOnOffMenuBoard("sound", IconType::SoundOn, IconType::SoundOff, "SoundOn", "SoundOff");
        AddOnOffMenuBoard("music", IconType::MusicOn, IconType::MusicOff, "MusicOn", "MusicOff");
        spinning = AddSpinningMenuBoard("Loading", IconType::None);
        AddCommandMenuBoard(IconType::LeftHanded, Command::LeftHanded);
        AddCommandMenuBoard(IconType::RightHanded, Command::RightHanded);
    }
    Ref<menus::StaticMenuBoard> title;
    Ref<menus::SpinningMenuBoard> spinning;
};

class MenuPictureTest : public MenuPictureFixture {
protected:
    void TearDown() override {
        MenuPictureFixture::TearDown();
        core::TranslationManager::Instance().LoadLanguage("English");
    }
    // The duel at Wilbur with every first-time question answered, running, the bar put away.
    void StartAtTheMeadow(const char* language = nullptr) {
        if (language) engine->device().SetLanguageOverride(language);
        StartWilburDuel(false, [](core::ConfigurationManager& c) {
            c.SetHasShownTutorial(true);
            c.SetAskedHandedness(true);
            c.SetHasShownKeepTargetUpTip(true);
            c.SetHasShownFingerControlTip(true);
            c.SetSound(true);
            c.SetMusic(false);
        });
        ASSERT_TRUE(StepUntil([] {
            auto* game = core::Singletons::gameManager();
            return game && game->isStageActive() && !game->isPaused();
        }, 900));
        if (menus::IngameMenu* bar = menus::IngameMenu::instance()) bar->Hide(true);
        core::Singletons::gameManager()->Pause();
    }
    BoardsMenu* ShowBoardsMenu() {
        GameObject* g = engine->CreateGameObject("BoardsMenu");
        game::MenuLookCache look;
        game::BuildMenuParts(*engine, *g, look.Get());
        auto* menu = g->AddComponent<BoardsMenu>();
        menu->Show(0.0f, {});
        return menu;
    }
    bool StepUntilShown(Menu& menu) {
        return StepUntil([&] { return menu.state() == Menu::State::Shown; }, 600);
    }
};

TEST_F(MenuPictureTest, EveryKindOfBoardHangsInTheColumnOverTheMeadow) {
    StartAtTheMeadow();
    BoardsMenu* menu = ShowBoardsMenu();
    ASSERT_TRUE(StepUntilShown(*menu));
    // The meadow as the game's camera sees it, without the menu's own camera drawing the boards over it.
    menu->menuCamera()->SetEnabled(false);
    Draw(1);
    const std::vector<uint8_t> meadow = rgba;
    menu->menuCamera()->SetEnabled(true);
    Draw(1);
    Save("menu_boards.png");

    ExpectBoardWithText(*menu, *menu->title, "the title");
    const auto& commands = menu->commandBoards();
    ASSERT_EQ(commands.size(), 2u);
    for (const auto& board : commands) ExpectBoardWithText(*menu, *board, "a command board");
    // The first board hangs on the left pole, the second on the right one: their hinges show there.
    const Vector3 left = ScreenOf(*menu, commands[0]->hingeSystemGO->transform());
    const Vector3 right = ScreenOf(*menu, commands[1]->hingeSystemGO->transform());
    EXPECT_LT(left.x, width * 0.5f - 100);
    EXPECT_GT(right.x, width * 0.5f + 100);
    for (const auto& board : commands) {
        ASSERT_NE(board->icon(), nullptr) << "its icon";
        EXPECT_GT(Count(ScreenOf(*menu, board->icon()->transform()), 14, 14, IsInk), 30) << "the icon is drawn in ink";
    }
    // Sound is on, music off: each switch shows its own face's text.
    const auto& switches = menu->onOffBoards();
    ASSERT_EQ(switches.size(), 2u);
    EXPECT_EQ(switches[0]->state(), menus::OnOffMenuBoard::State::ShowingOn);
    EXPECT_EQ(switches[1]->state(), menus::OnOffMenuBoard::State::ShowingOff);
    EXPECT_TRUE(switches[0]->onTextGO->activeSelf());
    EXPECT_TRUE(switches[1]->offTextGO->activeSelf());
    for (const auto& s : switches) {
        const GameObject* shown = s->state() == menus::OnOffMenuBoard::State::ShowingOn ? s->onTextGO.get() : s->offTextGO.get();
        EXPECT_GT(Count(ScreenOf(*menu, shown->transform()), 50, 10, IsInk), 40) << "the switch's text reads";
    }
    // Nothing of the menu over the sides of the view: the meadow shows there as before.
    ExpectSidesUnchanged(meadow, {20, 80, 140, 200, width - 200, width - 140, width - 80, width - 20});
}

TEST_F(MenuPictureTest, TheSameMenuReadsInGerman) {
    StartAtTheMeadow("German");
    ASSERT_EQ(core::TranslationManager::Instance().usedLanguage(), "German");
    BoardsMenu* menu = ShowBoardsMenu();
    ASSERT_TRUE(StepUntilShown(*menu));
    Draw(1);
    Save("menu_boards_german.png");
    EXPECT_EQ(menu->commandBoards()[0]->text()->text, "Linkshänder");
    ExpectBoardWithText(*menu, *menu->title, "the title");
    for (const auto& board : menu->commandBoards()) ExpectBoardWithText(*menu, *board, "a command board");
}

TEST_F(MenuPictureTest, TheResultMenuShowsThePictureTheScoreAndOk) {
    StartAtTheMeadow();
    menus::NextTurnMenu* menu = core::Singletons::nextTurnMenu();
    ASSERT_NE(menu, nullptr);
    menu->gameObject().SetActive(true);
    TexturePtr parchment = core::LoadTextureResource("Opponents/Wilbur/Lose_Parchment");
    ASSERT_NE(parchment, nullptr);
    menu->SetOpponentPicture(parchment);
    menu->SetTexts("You won this round, 245 to 180!\nOn to the next one.\n\nNew high score!", TextAlignment::Center);
    menu->Show(0.0f, {});
    ASSERT_TRUE(StepUntilShown(*menu));
    Draw(1);
    Save("menu_result.png");

    ExpectPictureShows(*menu, *menu->opponentImageBoard, *parchment, "the parchment");
    ExpectBoardWithText(*menu, *menu->scoreBoard, "the score");
    ExpectBoardWithText(*menu, *menu->commandBoards()[0], "Ok");
}

TEST_F(MenuPictureTest, TheHandednessQuestionComesFirstOnAFreshStart) {
    StartWilburDuel(false, [](core::ConfigurationManager& c) { c.SetHasShownTutorial(true); });
    Menu* question = nullptr;
    ASSERT_TRUE(StepUntil([&] {
        auto* game = core::Singletons::gameManager();
        question = game ? game->childMenu() : nullptr;
        return question && question->state() == Menu::State::Shown;
    }, 900));
    Draw(1);
    Save("menu_handedness.png");
    ASSERT_NE(dynamic_cast<menus::LeftRightMenu*>(question), nullptr);
    ExpectBoardWithText(*question, *question->staticBoards()[0], "the question");
    for (const auto& board : question->commandBoards()) ExpectBoardWithText(*question, *board, "an answer");
}

TEST_F(MenuPictureTest, TheSettingsMenuShowsEachSwitchOnTheFaceOfItsSetting) {
    StartAtTheMeadow();  // sound on, music off
    GameObject* g = engine->Instantiate("Menus/SettingsMenu", Vector3(0.0f, -300.0f, 0.0f), math::kIdentity);
    auto* menu = g ? g->GetComponent<menus::SettingsMenu>() : nullptr;
    ASSERT_NE(menu, nullptr);
    menu->Show(0.0f, {});
    ASSERT_TRUE(StepUntilShown(*menu));
    Draw(1);
    Save("menu_settings.png");

    ExpectBoardWithText(*menu, *menu->staticBoards()[0], "the title");
    ExpectBoardWithText(*menu, *menu->FindCommandBoard(menus::MenuCommand::Back), "Back");
    const auto& switches = menu->onOffBoards();
    ASSERT_EQ(switches.size(), 5u) << "no vibration switch on a device that cannot vibrate";
    const auto& sound = *switches[0];
    const auto& music = *switches[1];
    EXPECT_EQ(sound.settingName, "sound");
    EXPECT_EQ(music.settingName, "music");
    EXPECT_EQ(sound.state(), menus::OnOffMenuBoard::State::ShowingOn);
    EXPECT_EQ(music.state(), menus::OnOffMenuBoard::State::ShowingOff);
    // Each shows the text of its own face, readable in ink, and not the other one.
    EXPECT_TRUE(sound.onTextGO->activeInHierarchy());
    EXPECT_FALSE(sound.offTextGO->activeInHierarchy());
    EXPECT_TRUE(music.offTextGO->activeInHierarchy());
    EXPECT_FALSE(music.onTextGO->activeInHierarchy());
    for (const GameObject* shown : {sound.onTextGO.get(), music.offTextGO.get()}) {
        EXPECT_GT(Count(ScreenOf(*menu, shown->transform()), 50, 10, IsInk), 40) << shown->name() << " reads";
    }
    // The faces turned to the player: the on face of the first, the back face of the second.
    EXPECT_NEAR(sound.transform().localEulerAngles().y, 0.0f, 0.01f);
    EXPECT_NEAR(music.transform().localEulerAngles().y, 180.0f, 0.01f);
    for (const auto& s : switches) EXPECT_GT(Count(ScreenOf(*menu, s->boardGO()->transform()), 60, 12, IsFace), 400);
}

class VibratingPhone : public DeviceBackend {
public:
    bool CanVibrate() override { return true; }
};

TEST_F(MenuPictureTest, OnAPhoneThatVibratesTheTallerSettingsColumnStillFitsTheView) {
    StartAtTheMeadow();
    engine->device().SetBackend(std::make_unique<VibratingPhone>());
    GameObject* g = engine->Instantiate("Menus/SettingsMenu", Vector3(0.0f, -300.0f, 0.0f), math::kIdentity);
    auto* menu = g ? g->GetComponent<menus::SettingsMenu>() : nullptr;
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->onOffBoards().size(), 6u);
    menu->Show(0.0f, {});
    ASSERT_TRUE(StepUntilShown(*menu));
    Draw(1);
    Save("menu_settings_vibration.png");
    // The title's top and Back's bottom edge are on the screen, with every board readable between.
    auto edge = [&](const menus::MenuBoard& board, float side) {
        const Transform& panel = board.boardGO()->transform();
        return menu->menuCamera()->WorldToScreenPoint(panel.position() + side * 0.5f * board.GetHeight() * panel.up()).y;
    };
    EXPECT_LT(edge(*menu->staticBoards()[0], 1.0f), float(height) - 2.0f) << "the title's top";
    const menus::CommandMenuBoard* back = menu->FindCommandBoard(menus::MenuCommand::Back);
    ASSERT_NE(back, nullptr);
    EXPECT_GT(edge(*back, -1.0f), 2.0f) << "Back's bottom";
    ExpectBoardWithText(*menu, *back, "Back");
    ExpectBoardWithText(*menu, *menu->onOffBoards()[0], "the vibration switch");
}

}  // namespace
}  // namespace fw::testing
