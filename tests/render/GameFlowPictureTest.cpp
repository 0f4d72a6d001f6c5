// The screens between the stages as the player sees them, drawn by the GL renderer offscreen and
// reached with taps as a person reaches them: the main menu and the level choice over the backdrop,
// the pause menu over a running stage, the loading screen with the opponent's picture, and the credits.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../PlayerHand.h"
#include "MenuPictureFixture.h"
#include "core/GameManager.h"
#include "core/LevelsManager.h"
#include "core/Singletons.h"
#include "core/TextureResource.h"
#include "core/TranslationManager.h"
#include "menus/FullScreenText.h"
#include "menus/IngameMenu.h"
#include "menus/LoadingMenuPortrait.h"
#include "menus/SpinningMenuBoard.h"
#include "menus/StaticMenuBoard.h"
#include "menus/StaticMenuImageBoard.h"
#include "platform/GameObject.h"
#include "platform/render/ScreenText.h"
#include "targets/BackgroundPlane.h"

namespace fw::testing {
namespace {

using menus::Menu;
using Command = Menu::Command;

std::string Text(const char* key) { return core::TranslationManager::Instance().GetText(key); }

// A player who has been here before: Wilbur beaten, Bjorn's first stage open.
void PlayedBefore(core::ConfigurationManager& c) {
    c.SetHasShownTutorial(true);
    c.SetAskedHandedness(true);
    c.SetHasShownKeepTargetUpTip(true);
    c.SetHasShownFingerControlTip(true);
    c.SetMusic(false);
    c.SetIsBeaten(core::Level::Wilbur, core::Stage::One, true);
    c.SetIsUnlocked(core::Level::Wilbur, core::Stage::Two, true);
    c.SetIsBeaten(core::Level::Wilbur, core::Stage::Two, true);
    c.SetIsUnlocked(core::Level::Bjorn, core::Stage::One, true);
}

class GameFlowPictureTest : public MenuPictureFixture {
protected:
    test::PlayerHand& Hand() {
        if (!hand_) hand_ = std::make_unique<test::PlayerHand>(*engine);
        return *hand_;
    }
    void TearDown() override {
        hand_.reset();
        MenuPictureFixture::TearDown();
    }
    // Every board of the menu shows its planed face with its text in ink.
    void ExpectEveryBoardReads(const Menu& menu) {
        for (const auto& board : menu.staticBoards()) ExpectBoardWithText(menu, *board, "a title");
        for (const auto& board : menu.commandBoards()) {
            ExpectBoardWithText(menu, *board, std::string(menus::MenuCommandName(board->eCommand)).c_str());
        }
    }
    // The lower corners show the backdrop's grass, not the blue the backdrop camera clears to.
    void ExpectBackdropGrass() {
        for (int x : {10, width - 10}) {
            const Rgb p = At(x, 10);
            EXPECT_GT(p.g, p.b + 30) << "x " << x << ": grass";
        }
    }

private:
    std::unique_ptr<test::PlayerHand> hand_;
};

TEST_F(GameFlowPictureTest, TheMainMenuAndTheLevelChoiceStandOverTheBackdrop) {
    StartGame(PlayedBefore);
    Menu* main = Hand().WaitFor("MainMenu");
    ASSERT_NE(main, nullptr);
    Draw(1);
    Save("flow_main_menu.png");
    EXPECT_EQ(main->commandBoards()[0]->text()->text, Text("Continue"));
    ExpectEveryBoardReads(*main);
    ExpectBackdropGrass();

    ASSERT_TRUE(Hand().Choose(*main, Command::Continue));
    Menu* choice = Hand().WaitFor("ResumeMenu");
    ASSERT_NE(choice, nullptr);
    Draw(1);
    Save("flow_level_choice.png");
    ASSERT_EQ(choice->commandBoards().size(), 3u);
    EXPECT_EQ(choice->commandBoards()[0]->text()->text, Text("WilburTheNovice"));
    EXPECT_EQ(choice->commandBoards()[1]->text()->text, Text("BjornTheMighty"));
    ExpectEveryBoardReads(*choice);
    ExpectBackdropGrass();
}

TEST_F(GameFlowPictureTest, ThePauseMenuStandsOverTheRunningStageWhichStaysInViewAroundIt) {
    StartWilburDuel(false, [](core::ConfigurationManager& c) {
        AnswerFirstTimeMenus(c);
        c.SetMusic(false);
    });
    ASSERT_TRUE(Hand().Run([] {
        const auto* game = core::Singletons::gameManager();
        const auto* bar = menus::IngameMenu::instance();
        return game && game->isStageActive() && bar && bar->state() == menus::IngameMenu::State::Shown;
    }, 20.0f));
    ASSERT_TRUE(Hand().PressPauseButton());
    Menu* pause = Hand().WaitFor("Pause Menu");
    ASSERT_NE(pause, nullptr);
    pause->menuCamera()->SetEnabled(false);
    Redraw();
    const std::vector<uint8_t> range = rgba;
    pause->menuCamera()->SetEnabled(true);
    Redraw();
    Save("flow_pause_menu.png");
    ExpectEveryBoardReads(*pause);
    EXPECT_FALSE(core::Singletons::levelsManager()->backgroundPlane->gameObject().activeInHierarchy())
        << "no backdrop over the range";
    // The range shows unchanged at the sides of the view.
    ExpectSidesUnchanged(range, {20, 100, width - 100, width - 20});
}

TEST_F(GameFlowPictureTest, TheLoadingScreenShowsTheOpponentsPictureAndName) {
    StartGame(PlayedBefore);
    ASSERT_TRUE(Hand().ChooseIn("MainMenu", Command::Continue));
    ASSERT_TRUE(Hand().ChooseIn("ResumeMenu", Command::BjornTheMighty));
    menus::LoadingMenuPortrait* loading = core::Singletons::levelsManager()->loadingMenuPortrait.get();
    ASSERT_TRUE(Hand().Run([&] { return loading->state() == Menu::State::Shown; }, 5.0f));
    Draw(1);
    Save("flow_loading_portrait.png");
    TexturePtr intro = core::LoadTextureResource("Opponents/Bjorn/Intro_Parchment");
    ASSERT_NE(intro, nullptr);
    ExpectPictureShows(*loading, *loading->opponentImageBoard, *intro, "Bjorn's intro");
    EXPECT_EQ(loading->spinningMenuBoard->text()->text, Text("BjornTheMighty"));
    ExpectBoardWithText(*loading, *loading->spinningMenuBoard, "his name");
}

TEST_F(GameFlowPictureTest, TheCreditsPresentTheirPeopleThenScrollTheTextOverTheCreditsBackdrop) {
    StartWilburDuel(false, [](core::ConfigurationManager& c) {
        AnswerFirstTimeMenus(c);
        c.SetMusic(false);
    });
    core::LevelsManager* levels = nullptr;
    ASSERT_TRUE(StepUntil([&] {
        levels = core::Singletons::levelsManager();
        return levels && core::Singletons::gameManager()->isStageActive();
    }, 1200));
    // The end of the last stage: shooting off puts the bar away; then the total score's Ok.
    core::Singletons::gameManager()->DisableShooting();
    levels->FadeToCredits();
    // The long fades run in larger steps; the pictures are looked at once they stand.
    menus::LoadingMenuPortrait* person = levels->loadingMenuPortrait.get();
    ASSERT_TRUE(StepUntil([&] { return person->state() == Menu::State::Shown; }, 1200, 1.0f / 20.0f));
    Draw(1);
    Save("flow_credits_person.png");
    TexturePtr first = core::LoadTextureResource("Menus/Textures/Rudlo_credits");
    ASSERT_NE(first, nullptr);
    ExpectPictureShows(*person, *person->opponentImageBoard, *first, "the first of the three");
    EXPECT_EQ(person->spinningMenuBoard->text()->text, Text("RudloTheModeller"));
    EXPECT_TRUE(levels->backgroundPlane->showingCredits());
    EXPECT_NE(menus::IngameMenu::instance()->state(), menus::IngameMenu::State::Shown) << "no bar over the credits";

    menus::FullScreenText* credits = levels->fullscreenText.get();
    const float middle = 0.5f * float(height);
    ASSERT_TRUE(StepUntil([&] {
        return credits->gameObject().activeSelf() && credits->screenText->position.y > middle;
    }, 2400, 1.0f / 20.0f));
    Draw(1);
    Save("flow_credits_text.png");
    // Light letters (over their shadow) where the text stands.
    const Vector2 at = credits->screenText->position;
    const Color letters = credits->screenText->color;
    const int light = Count({at.x, at.y, 0.0f}, width / 4, height / 4,
                            [&](const Rgb& p) { return Distance(p, letters) < 60; });
    EXPECT_GT(light, 300) << "the credits text reads";
    EXPECT_TRUE(levels->backgroundPlane->showingCredits());
}

}  // namespace
}  // namespace fw::testing
