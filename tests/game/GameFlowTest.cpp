// The game played from start-up through stages, result menus and the credits, on the headless backend.
#include <gtest/gtest.h>

#include "../GameScene.h"
#include "../PlayerHand.h"
#include "core/CameraManager.h"
#include "menus/FullScreenText.h"
#include "menus/IngameMenu.h"
#include "menus/LastOpponentBeatenMenu.h"
#include "menus/LeftRightMenu.h"
#include "menus/LoadingMenuNoPortrait.h"
#include "menus/LoadingMenuPortrait.h"
#include "menus/MainMenu.h"
#include "menus/NextTurnMenu.h"
#include "menus/ResultMenu.h"
#include "menus/StaticMenuImageBoard.h"
#include "menus/ScoreMenu.h"
#include "menus/ShowFingerControlAlternativeMenu.h"
#include "menus/ShowKeepTargetUpMenu.h"
#include "menus/SpinningMenuBoard.h"
#include "menus/StageLostMenu.h"
#include "menus/StaticMenuBoard.h"
#include "menus/TotalGameScoreMenu.h"
#include "menus/TutorialProcess.h"
#include "platform/Log.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Screen.h"
#include "platform/render/TextMesh.h"
#include "targets/BackgroundPlane.h"

namespace fw::test {
namespace {

using core::GameManagerState;
using core::Level;
using core::Stage;
using menus::Menu;

// What a board shows on its face.
std::string Shows(const menus::MenuBoard* board) {
    // A missing board, or a board without a text, reads as an empty string, so a comparison fails
    // with a readable message instead of crashing the test run.
    const TextMesh* text = board ? board->text() : nullptr;
    return text ? text->text : std::string();
}

TEST(GameStart, FirstStartLoadsTheTutorialBehindTheLoadingMenuWithoutTheMainMenu) {
    GameScene scene;
    scene.Frames(1);
    auto* loading = core::Singletons::levelsManager()->loadingMenuNoPortrait.get();
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(scene.levels().level, Level::Tutorial);
    EXPECT_EQ(loading->state(), Menu::State::SlidingIn);
    EXPECT_EQ(scene.levels().loadingMenuPortrait->state(), Menu::State::Hidden);

    // The loading menu stays up for 3 s in all, although the scene is there at once.
    float slidOutAt = -1.0f;
    // The condition does a second job while it polls: on the first check that sees the menu
    // sliding out it notes the menu's own show time. The negative start value means "not noted
    // yet", so later checks leave the reading alone.
    ASSERT_TRUE(scene.RunUntil([&] {
        if (slidOutAt < 0 && loading->state() == Menu::State::SlidingOut) slidOutAt = loading->showTime();
        return scene.game().gameManagerState() == GameManagerState::ShowingLeftRightMenu;
    }));
    EXPECT_TRUE(scene.engine.IsSceneLoaded("Tutorial"));
    // The lower bound forgives float rounding in the summed frame times, the upper one the delay
    // of a reading taken between frames. If the slide out was never seen, the value is still -1
    // and this check fails.
    EXPECT_GE(slidOutAt, core::LevelsManager::kMinLoadingMenuTime - 0.001f);
    EXPECT_LT(slidOutAt, core::LevelsManager::kMinLoadingMenuTime + 0.05f);
    EXPECT_EQ(core::Singletons::mainMenu()->state(), Menu::State::Hidden);
    EXPECT_EQ(menus::IngameMenu::instance()->gameObject().parent()->name(), "Ingame Mini Menu");
    EXPECT_FALSE(scene.opponent().gameObject().activeSelf());

    // The tutorial allows no tilting: after the handedness question the tutorial itself takes over.
    Menu* question = scene.game().childMenu();
    // The answer is given once the board has finished sliding in. It goes straight to the menu's
    // handler, so no finger or hit test is involved here.
    ASSERT_TRUE(scene.RunUntil([&] { return question->state() == Menu::State::Shown; }, 4.0f));
    question->OnOptionChosen(Menu::Command::LeftHanded);
    ASSERT_TRUE(scene.RunUntil([&] { return scene.game().isStageActive(); }));
    EXPECT_FALSE(scene.config().isRightHanded());
    EXPECT_EQ(scene.engine.FindObjectOfType<menus::TutorialProcess>()->state, menus::TutorialState::ShowingVideo);
    // No stage-start hint over the tutorial's boards: the first duel has it.
    EXPECT_NE(scene.gui().notificationText->text, GameScene::Text("Message_YourChallengeBegins"));
    EXPECT_FALSE(scene.config().hasShownMessage_YourChallengeBegins());
    // The stage never ends by itself on the tutorial, although no target is left.
    scene.game().Unpause();
    // The game runs unpaused for these two seconds; if it stood paused, a stage that stays active
    // would prove nothing about the missing end condition.
    scene.Seconds(2.0f);
    EXPECT_TRUE(scene.game().isStageActive());
}

TEST(GameStart, LaterStartFadesInToTheMainMenu) {
    // The tutorial flag is set before the game starts, because it is what sends the start-up to
    // the main menu instead of into the tutorial level.
    GameScene scene([](core::ConfigurationManager& c) { c.SetHasShownTutorial(true); });
    scene.Frames(1);
    EXPECT_EQ(scene.fader().state(), menus::ScreenFader::State::FadingIn);
    scene.Seconds(0.5f);
    EXPECT_EQ(core::Singletons::mainMenu()->state(), Menu::State::Hidden);
    // Half a second of the fade has already been played, so the whole fade-in may take about 1.7 s
    // before this fails.
    ASSERT_TRUE(scene.RunUntil([&] { return scene.fader().state() == menus::ScreenFader::State::FadedIn; }, 1.2f));
    // The menu is looked at one frame after the fader reports that it is done, which leaves the
    // game a frame to react and start the slide.
    scene.Frames(1);
    EXPECT_EQ(core::Singletons::mainMenu()->state(), Menu::State::SlidingIn);
    EXPECT_TRUE(scene.levels().loadedSceneName().empty());
    EXPECT_EQ(scene.levels().loadingMenuNoPortrait->state(), Menu::State::Hidden);
}

class StageFlow : public ::testing::Test {
protected:
    // The settings callback answers the first-time questions in advance; otherwise each stage
    // would stop at them and wait for a tap.
    GameScene scene{GameScene::AnswerFirstTimeMenus};

    // The game starts at the main menu; these stages are loaded straight away, so it steps aside.
    void SetUp() override {
        // The ranges must be bare before any stage loads: FinishStage counts on its own target
        // being the single one, so that one event can end the stage.
        scene.UseBareRanges();
        Menu* main = hand.WaitFor("MainMenu", 5.0f);
        ASSERT_NE(main, nullptr);
        main->Hide();
        // Hiding takes some time, so the set-up waits it out; a test then starts with no main menu
        // left on its way off the screen.
        ASSERT_TRUE(scene.RunUntil([&] { return main->state() == Menu::State::Hidden; }, 2.0f));
    }

    // Plays a stage to its end with these scores; returns once its result menu is shown.
    void FinishStage(Level level, Stage stage, int playerScore, int opponentScore) {
        StandingTarget* target = scene.AddTarget();
        // The target is added first, so the stage has something to keep it open. A failed ASSERT
        // in here leaves this helper but not the calling test, so the first failure reported is
        // the one to read.
        ASSERT_TRUE(scene.PlayStage(level, stage));
        ASSERT_EQ(scene.game().GetTargets().size(), 1u);
        // The scores are written once the stage is running, because a newly started stage begins
        // at 0, as the replay test checks.
        scene.player().stageScore = playerScore;
        scene.opponent().stageScore = opponentScore;
        target->FireDestroyedEvent();
        // This waits for the state to leave Play, whichever menu follows. A test that cares which
        // one it is has to check the state itself.
        ASSERT_TRUE(scene.RunUntil([&] { return scene.game().gameManagerState() != GameManagerState::Play; }));
    }
    // Taps Ok on the result menu shown now.
    void AnswerOk(Menu* menu) {
        ASSERT_TRUE(hand.ChooseIn(menu->gameObject().name(), Menu::Command::Ok, 4.0f));
    }
    // The picture on a result menu's image board.
    static std::string PictureOf(const menus::ResultMenu& menu) {
        // Each step of the lookup may come up empty (no "Image" child, no renderer, no texture),
        // and the result is then an empty name.
        const Transform* image = menu.opponentImageBoard->boardGO()->transform().Find("Image");
        const auto* renderer = image ? image->gameObject().GetComponent<MeshRenderer>() : nullptr;
        const auto& texture = renderer ? renderer->sharedMaterial()->mainTexture : nullptr;
        return texture ? texture->name : std::string();
    }

    // Declared after the scene on purpose: members are built in order of declaration, and the hand
    // needs the scene's engine to exist.
    PlayerHand hand{scene.engine};
};

// Winning takes strictly more points than the opponent has, so 40 against 40 is a loss: the second
// stage stays locked and Ok leads back to the first.
TEST_F(StageFlow, EqualScoresLoseAndOkReplaysTheSameStage) {
    FinishStage(Level::Bjorn, Stage::One, 40, 40);
    EXPECT_EQ(scene.game().gameManagerState(), GameManagerState::ShowingStageLostMenu);
    auto* lost = scene.game().stageLostMenu.get();
    EXPECT_TRUE(lost->gameObject().activeSelf());
    // The high score is judged apart from the outcome: the player lost, yet 40 beats a record that
    // nobody has set, so the text still announces a new one.
    EXPECT_EQ(Shows(lost->scoreBoard.get()), core::FormatText(GameScene::Text("YourOpponentBeatYou"), {"40", "40"}) +
                                                 "\n\n" + GameScene::Text("NewHighScore"));
    EXPECT_EQ(PictureOf(*lost), "Opponents/Bjorn/Win_Parchment") << "the opponent's winning parchment";
    EXPECT_TRUE(scene.game().isPaused());
    EXPECT_FALSE(scene.config().GetIsUnlocked(Level::Bjorn, Stage::Two));
    // A lost stage counts as a played one too.
    EXPECT_EQ(scene.config().askForReview_stagesPlayed(), 1);

    // The replay loads the level anew, so it needs a target of its own; it is in place before Ok
    // is tapped.
    scene.AddTarget();
    AnswerOk(lost);
    ASSERT_TRUE(scene.RunUntil([&] { return scene.game().isStageActive() && !scene.game().isPaused(); }));
    EXPECT_EQ(scene.levels().level, Level::Bjorn);
    EXPECT_EQ(scene.levels().stage, Stage::One);
    EXPECT_EQ(scene.player().stageScore, 0);
}

// Together with the next test this pins the boundary: 50 against a record of 50 shows the old
// record, 51 replaces it.
TEST_F(StageFlow, AScoreEqualToTheHighScoreStoresNothing) {
    scene.config().SetHighScore(Level::Bjorn, 50);
    FinishStage(Level::Bjorn, Stage::One, 50, 10);
    auto* next = scene.game().nextStageMenu.get();
    EXPECT_EQ(scene.game().gameManagerState(), GameManagerState::ShowingNextStageMenu);
    EXPECT_EQ(scene.config().GetHighScore(Level::Bjorn), 50);
    const std::string high = core::FormatText(GameScene::Text("HighScore"), {"50"});
    // The record is one part of the board's text, so it is searched for; on a failure the whole
    // text is printed.
    EXPECT_NE(Shows(next->scoreBoard.get()).find(high), std::string::npos) << Shows(next->scoreBoard.get());
    EXPECT_EQ(Shows(next->scoreBoard.get()).find(GameScene::Text("NewHighScore")), std::string::npos);
}

TEST_F(StageFlow, AHigherScoreReplacesTheHighScore) {
    scene.config().SetHighScore(Level::Bjorn, 50);
    FinishStage(Level::Bjorn, Stage::One, 51, 10);
    EXPECT_EQ(scene.config().GetHighScore(Level::Bjorn), 51);
    const std::string text = Shows(scene.game().nextStageMenu->scoreBoard.get());
    EXPECT_EQ(text, core::FormatText(GameScene::Text("YouWonThisRound"), {"51", "10"}) + "\n\n" +
                        GameScene::Text("NewHighScore"));
}

TEST_F(StageFlow, WinningBothStagesUnlocksTheNextOpponent) {
    FinishStage(Level::Bjorn, Stage::One, 30, 10);
    EXPECT_TRUE(scene.config().GetIsBeaten(Level::Bjorn, Stage::One));
    EXPECT_TRUE(scene.config().GetIsUnlocked(Level::Bjorn, Stage::Two));
    EXPECT_FALSE(scene.config().GetIsUnlocked(Level::Fitzroy, Stage::One));
    // The stage has already moved on while the result menu is still up, so Ok has merely to load
    // what is set.
    EXPECT_EQ(scene.levels().stage, Stage::Two);

    // Ok loads the second stage.
    StandingTarget* target = scene.AddTarget();
    AnswerOk(scene.game().nextStageMenu.get());
    ASSERT_TRUE(scene.RunUntil([&] { return scene.game().isStageActive() && !scene.game().isPaused(); }));
    EXPECT_EQ(scene.levels().stage, Stage::Two);
    scene.player().stageScore = 30;
    // The stage's last target gets away this time instead of being destroyed, which must end the
    // stage just the same.
    target->FireEscapeEvent();
    ASSERT_TRUE(
        scene.RunUntil([&] { return scene.game().gameManagerState() == GameManagerState::ShowingEndResultMenu; }));
    EXPECT_TRUE(scene.config().GetIsUnlocked(Level::Fitzroy, Stage::One));
    // As after the first stage, the advance comes before the menu is answered: winning Stage Two
    // moves on to the next opponent's Stage One.
    EXPECT_EQ(scene.levels().level, Level::Fitzroy);
    EXPECT_EQ(scene.levels().stage, Stage::One);
}

TEST_F(StageFlow, BeatingLeonardLeadsThroughTheTotalScoreAndTheCreditsBackToTheMainMenu) {
    // The total adds up the levels' high scores: 100 and 200 set here, plus the 300 that the stage
    // below stores when it is won, make the 600 expected further down.
    scene.config().SetHighScore(Level::Wilbur, 100);
    scene.config().SetHighScore(Level::Bjorn, 200);
    FinishStage(Level::Leonard, Stage::Two, 300, 10);
    EXPECT_EQ(scene.game().gameManagerState(), GameManagerState::ShowingLastOpponentBeatenMenu);
    EXPECT_EQ(scene.levels().level, Level::Leonard);  // no level advance after the last opponent

    AnswerOk(scene.game().lastOpponentBeatenMenu.get());
    auto* total = scene.game().totalGameScoreMenu.get();
    ASSERT_TRUE(
        scene.RunUntil([&] { return scene.game().gameManagerState() == GameManagerState::ShowingTotalGameScoreMenu; }));
    // A single line break separates the two texts here, where the stage results have two.
    EXPECT_EQ(Shows(total->scoreBoard.get()), core::FormatText(GameScene::Text("YouBeatTheMerryFive"), {"600"}) + "\n" +
                                    GameScene::Text("NewHighScore"));
    EXPECT_EQ(scene.config().GetTotalHighscore(), 600);

    AnswerOk(total);
    auto* portrait = scene.levels().loadingMenuPortrait.get();
    // The credits begin on the loading menu's spinning board, which shows one text after the
    // other, and then go over to the full-screen text.
    ASSERT_TRUE(scene.RunUntil([&] { return Shows(portrait->spinningMenuBoard.get()) == GameScene::Text("RudloTheModeller"); }, 20.0f));
    EXPECT_TRUE(scene.levels().backgroundPlane->showingCredits());
    EXPECT_FALSE(scene.engine.IsSceneLoaded("Leonard"));
    ASSERT_TRUE(scene.RunUntil([&] { return Shows(portrait->spinningMenuBoard.get()) == GameScene::Text("KestiTheCoder"); }, 20.0f));
    auto* credits = scene.levels().fullscreenText.get();
    ASSERT_TRUE(scene.RunUntil([&] { return credits->gameObject().activeSelf(); }, 20.0f));
    EXPECT_EQ(credits->text, GameScene::Text("Credits"));
    ASSERT_NE(credits->screenText.get(), nullptr);
    EXPECT_EQ(credits->screenText->text, GameScene::Text("Credits")) << "on the screen";
    // The text scrolls for 2 × 10 units at 0.7 units per second, up through the middle of the screen,
    // then the game fades to the main menu.
    const float startY = credits->screenText->position.y;
    EXPECT_LT(startY, 0.0f) << "it enters from below";
    // 20 units at 0.7 per second take about 28.6 s, so 14.3 s is the half-way point, with the text
    // at mid-screen. The 13.7 s that follow bring it to 28.0 s: past the top edge but shortly
    // before the end, so the text object must still be active.
    scene.Seconds(14.3f);
    EXPECT_NEAR(credits->screenText->position.y, 0.5f * float(Screen::Height()), 0.05f * float(Screen::Height()));
    scene.Seconds(13.7f);
    EXPECT_TRUE(credits->gameObject().activeSelf());
    EXPECT_GT(credits->screenText->position.y, float(Screen::Height())) << "and leaves at the top";
    ASSERT_TRUE(scene.RunUntil([&] { return !scene.levels().backgroundPlane->showingCredits(); }, 2.0f));
    EXPECT_FALSE(credits->gameObject().activeSelf());
    ASSERT_TRUE(scene.RunUntil([&] { return scene.fader().state() == menus::ScreenFader::State::FadedIn; }, 2.0f));
    // Compares the menu found on screen with the registered main menu, so a second copy under the
    // same name would fail.
    EXPECT_EQ(hand.WaitFor("MainMenu", 3.0f), core::Singletons::mainMenu());
}

TEST(FirstTimeMenus, ComeInTheirOrderAndOnlyOncePerInstallation) {
    GameScene scene([](core::ConfigurationManager& c) { c.SetHasShownTutorial(true); });
    scene.Frames(2);
    scene.AddTarget();
    scene.levels().LoadLevel(Level::Bjorn, Stage::One);
    struct Step {
        GameManagerState state;
        Menu::Command answer;
    };
    // The order of the rows is the order demanded. A menu that came too early would stay up
    // unanswered, and the wait for the expected state would run out.
    const Step steps[] = {
        {GameManagerState::ShowingLeftRightMenu, Menu::Command::RightHanded},
        {GameManagerState::ShowingKeepTargetUpMenu, Menu::Command::Ok},
        {GameManagerState::ShowingFingerControlAlternativeMenu, Menu::Command::Ok},
    };
    for (const Step& step : steps) {
        ASSERT_TRUE(scene.RunUntil([&] { return scene.game().gameManagerState() == step.state; })) << int(step.state);
        // While a question is up the game is held and the stage has not begun, so no play time is
        // lost to reading.
        EXPECT_TRUE(scene.game().isPaused());
        EXPECT_FALSE(scene.game().isStageActive());
        Menu* menu = scene.game().childMenu();
        ASSERT_NE(menu, nullptr);
        ASSERT_TRUE(scene.RunUntil([&] { return menu->state() == Menu::State::Shown; }, 4.0f));
        menu->OnOptionChosen(step.answer);
    }
    ASSERT_TRUE(scene.RunUntil([&] { return scene.game().isStageActive(); }));
    EXPECT_FALSE(scene.game().isPaused());
    EXPECT_TRUE(scene.config().askedHandedness());
    EXPECT_TRUE(scene.config().hasShownKeepTargetUpTip());
    EXPECT_TRUE(scene.config().hasShownFingerControlTip());
    // The start hint that the tutorial held back appears with this first duel.
    EXPECT_EQ(scene.gui().notificationText->text, GameScene::Text("Message_YourChallengeBegins"));
    scene.Frames(2);
    EXPECT_FALSE(scene.engine.Find("Left-Right Menu"));  // the stage flow destroyed its copies

    // The next stage starts without any of them.
    scene.levels().FadeToLoadLevel();
    scene.AddTarget();
    // Nobody answers anything from here on, so a question asked again would keep the stage from
    // starting and fail this wait.
    ASSERT_TRUE(scene.RunUntil([&] { return scene.game().isStageActive() && !scene.game().isPaused(); }));
    EXPECT_EQ(scene.game().childMenu(), nullptr);
}

TEST(FirstTimeMenus, AreSkippedWhenTheSceneSaysSo) {
    GameScene scene([](core::ConfigurationManager& c) { c.SetHasShownTutorial(true); });
    scene.Frames(2);
    // Set before the stage loads, with none of the questions answered in the settings, so the flag
    // alone must keep the menus away.
    scene.levels().kSkipTutorials = true;
    scene.AddTarget();
    ASSERT_TRUE(scene.PlayStage(Level::Albert, Stage::One));
    EXPECT_EQ(scene.game().childMenu(), nullptr);
    // Skipping a question does not mark it as asked.
    EXPECT_FALSE(scene.config().askedHandedness());
    EXPECT_FLOAT_EQ(scene.game().maxHorizAngle, 30.0f);
}

}  // namespace
}  // namespace fw::test
