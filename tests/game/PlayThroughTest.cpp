// The game from its first screen, played as a person plays it: every choice a tap (or a click) on a
// board where it shows on the screen, the pause button, the back key. Headless, on the real scene.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "../GameScene.h"
#include "../PlayerHand.h"
#include "core/MusicManager.h"
#include "core/ReviewPrompt.h"
#include "menus/IngameMenu.h"
#include "menus/LoadingMenuPortrait.h"
#include "menus/MainMenu.h"
#include "menus/PauseMenu.h"
#include "menus/SpinningMenuBoard.h"
#include "menus/StaticMenuBoard.h"
#include "menus/TutorialProcess.h"
#include "platform/Log.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/RecordingBackend.h"
#include "platform/render/TextMesh.h"

namespace fw::test {
namespace {

using core::Level;
using core::Stage;
using menus::Menu;
using Command = Menu::Command;
using Commands = std::vector<Command>;

// True only when three things hold at once: a stage is active, it is not paused, and the bar
// exists and has reached its Shown state. The tests poll it, so the null check lets it answer
// false before there is a bar. Waiting on it after Resume also waits for the bar to come back.
bool StageRuns(GameScene& scene) {
    const menus::IngameMenu* bar = menus::IngameMenu::instance();
    return scene.game().isStageActive() && !scene.game().isPaused() && bar &&
           bar->state() == menus::IngameMenu::State::Shown;
}

// Settings of a player who has been here before and has beaten Wilbur's first stage.
void PlayedBefore(core::ConfigurationManager& c) {
    // The tests call this alone for a player with nothing beaten, whose main menu offers NewGame.
    // The two lines below add progress, and the menu then offers Continue.
    GameScene::AnswerFirstTimeMenus(c);
    c.SetIsBeaten(Level::Wilbur, Stage::One, true);
    c.SetIsUnlocked(Level::Wilbur, Stage::Two, true);
}

// The rest of the tutorial, its boards and its hand-over to Wilbur: tests/menus/TutorialProcessTest.cpp.
TEST(PlayThrough, AFreshDataFolderAsksForTheHandThenTheTutorialBegins) {
    // No settings callback is passed here, unlike in the tests below, so the first-time questions
    // are still unanswered.
    GameScene scene;
    PlayerHand hand(scene.engine);
    Menu* question = hand.WaitFor("Left-Right Menu");
    ASSERT_NE(question, nullptr);
    // Checked before the question is answered: the level must already be loaded while the menu
    // waits for a tap.
    EXPECT_TRUE(scene.engine.IsSceneLoaded("Tutorial")) << "the tutorial has loaded behind the question";
    EXPECT_EQ(scene.levels().level, Level::Tutorial);
    // The lists are compared whole, so a missing, extra or reordered choice fails, here and in
    // each later use of Offered.
    EXPECT_EQ(PlayerHand::Offered(*question), (Commands{Command::LeftHanded, Command::RightHanded}));
    ASSERT_TRUE(hand.Choose(*question, Command::LeftHanded));

    ASSERT_TRUE(hand.ChooseIn("Show how to shoot Menu", Command::Ok));
    // Two settings are saved by the one tap: which hand, and that the question has been asked.
    EXPECT_FALSE(scene.config().isRightHanded());
    EXPECT_TRUE(scene.config().askedHandedness());
    ASSERT_TRUE(hand.ChooseIn("Tutorial Menu", Command::Ok));
    ASSERT_TRUE(hand.Run([&] { return StageRuns(scene); }, 5.0f)) << "the player shoots at the deer";
    EXPECT_EQ(scene.engine.FindObjectOfType<menus::TutorialProcess>()->state, menus::TutorialState::ShootingDeer);
    EXPECT_TRUE(scene.config().hasShownTutorial()) << "the next run starts at the main menu";
    EXPECT_EQ(core::Singletons::mainMenu()->state(), Menu::State::Hidden) << "no main menu on a first run";
    // The menu's state and its object are checked apart, since a Hidden state alone does not say
    // that the object is inactive.
    EXPECT_FALSE(core::Singletons::mainMenu()->gameObject().activeInHierarchy())
        << "its poles and boards stay out of the practice yard";
}

TEST(PlayThrough, ALaterRunGoesFromTheMainMenuThroughTheLevelChoiceIntoAStageThatPausesResumesAndLeaves) {
    GameScene scene([](core::ConfigurationManager& c) {
        PlayedBefore(c);
        c.SetIsBeaten(Level::Wilbur, Stage::Two, true);
        c.SetIsUnlocked(Level::Bjorn, Stage::One, true);
    });
    // The recording output lets the test ask which songs are sounding. It is added before the
    // first wait for a menu, so that it is in place when the songs are checked.
    auto* audio = scene.engine.AddSystem(std::make_unique<AudioSystem>(AudioOptions{AudioOutput::Recording}));
    PlayerHand hand(scene.engine);
    scene.AddTarget();  // holds Bjorn's stage open whatever his range holds

    Menu* main = hand.WaitFor("MainMenu");
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->staticBoards()[0]->text()->text, "Fletchwin");
    EXPECT_EQ(PlayerHand::Offered(*main), (Commands{Command::Continue, Command::Tutorial, Command::About, Command::Quit}));
    EXPECT_NE(audio->recorder()->Sounding("Music/mainMenuBirds"), nullptr) << "the menu song";
    ASSERT_TRUE(hand.Choose(*main, Command::Continue));

    Menu* choice = hand.WaitFor("ResumeMenu");
    ASSERT_NE(choice, nullptr);
    // The setup unlocked Bjorn's first stage and nothing beyond it, so a further opponent in this
    // list would be a failure.
    EXPECT_EQ(PlayerHand::Offered(*choice), (Commands{Command::WilburTheNovice, Command::BjornTheMighty, Command::Back}));
    ASSERT_TRUE(hand.Choose(*choice, Command::BjornTheMighty));

    // Bjorn's picture and name stand in front of the camera while his range loads.
    menus::LoadingMenuPortrait* loading = scene.levels().loadingMenuPortrait.get();
    // This wait must come before the one for the stage: once the stage runs, loading is over and
    // the portrait's Shown state could be missed.
    ASSERT_TRUE(hand.Run([&] { return loading->state() == Menu::State::Shown; }, 5.0f));
    EXPECT_EQ(loading->spinningMenuBoard->text()->text, GameScene::Text("BjornTheMighty"));
    ASSERT_TRUE(hand.Run([&] { return StageRuns(scene); }, 15.0f));
    EXPECT_EQ(scene.levels().level, Level::Bjorn);
    // The player chose an opponent, not a stage. Only Stage::One of Bjorn's was unlocked in the
    // setup, so that is where he must land.
    EXPECT_EQ(scene.levels().stage, Stage::One);
    EXPECT_NE(audio->recorder()->Sounding("Music/bjornBirds"), nullptr) << "his song";

    ASSERT_TRUE(hand.PressPauseButton());
    Menu* pause = hand.WaitFor("Pause Menu");
    ASSERT_NE(pause, nullptr);
    EXPECT_EQ(PlayerHand::Offered(*pause), (Commands{Command::Settings, Command::ViewControls, Command::MainMenu,
                                                    Command::Quit, Command::Resume}));
    EXPECT_TRUE(scene.game().isPaused());
    ASSERT_TRUE(hand.Choose(*pause, Command::Resume));
    // The next press of the pause button waits for this, because the bar has to be Shown again and
    // the game unpaused first.
    ASSERT_TRUE(hand.Run([&] { return StageRuns(scene); }, 5.0f));

    ASSERT_TRUE(hand.PressPauseButton());
    ASSERT_TRUE(hand.ChooseIn("Pause Menu", Command::MainMenu));
    ASSERT_NE(hand.WaitFor("MainMenu"), nullptr);
    EXPECT_FALSE(scene.engine.IsSceneLoaded("Bjorn"));
    EXPECT_FALSE(scene.game().isStageActive());
    // The bar and the pause menu are still there after Bjorn's scene has been unloaded, so neither
    // may keep anything of the pause it was left from.
    EXPECT_EQ(menus::IngameMenu::instance()->childMenu.get(), nullptr) << "the bar forgot the pause menu";
    EXPECT_EQ(core::Singletons::pauseMenu()->state(), Menu::State::Hidden);
}

TEST(PlayThrough, WithTheMouseThePauseMenusChildrenComeBackToItAndEscapeResumes) {
    GameScene scene(GameScene::AnswerFirstTimeMenus, ControlScheme::Mouse);
    PlayerHand hand(scene.engine);
    // Confirms that the mouse scheme took effect; otherwise the rest would pass or fail on touch
    // controls.
    ASSERT_TRUE(scene.gui().useEditorControls);
    scene.AddTarget();
    ASSERT_TRUE(hand.ChooseIn("MainMenu", Command::NewGame));
    ASSERT_TRUE(hand.Run([&] { return StageRuns(scene); }, 15.0f));
    EXPECT_EQ(scene.levels().level, Level::Wilbur);

    // The settings and the view controls open with a click, and their Back returns to the pause menu.
    const std::pair<Command, const char*> children[] = {{Command::Settings, "Settings Menu"},
                                                        {Command::ViewControls, "View Controls Menu"}};
    for (const auto& [command, name] : children) {
        SCOPED_TRACE(name);
        // In the first round the stage is running and the press opens the pause menu. In the
        // second, Back has already returned there, so the press may fail and isPaused lets the
        // round go on.
        ASSERT_TRUE(hand.PressPauseButton() || scene.game().isPaused());
        ASSERT_TRUE(hand.ChooseIn("Pause Menu", command));
        ASSERT_TRUE(hand.ChooseIn(name, Command::Back));
        ASSERT_NE(hand.WaitFor("Pause Menu", 5.0f), nullptr) << "never stuck";
        EXPECT_TRUE(scene.game().isPaused());
    }
    // Escape is the back key: it resumes from the pause menu, and pauses again during play.
    hand.PressBack();
    // Play must have resumed before the second press, since the same key resumes from the pause
    // menu and pauses during play.
    ASSERT_TRUE(hand.Run([&] { return StageRuns(scene); }, 5.0f));
    hand.PressBack();
    ASSERT_NE(hand.WaitFor("Pause Menu", 5.0f), nullptr);
}

TEST(PlayThrough, TheBackKeyAsksBeforeQuittingBackReturnsAndQuitEndsTheGame) {
    GameScene scene(PlayedBefore);
    PlayerHand hand(scene.engine);
    ASSERT_NE(hand.WaitFor("MainMenu"), nullptr);
    hand.PressBack();
    Menu* quit = hand.WaitFor("Quit yes/no Menu");
    ASSERT_NE(quit, nullptr);
    EXPECT_EQ(quit->staticBoards()[0]->text()->text, GameScene::Text("Quit?"));
    EXPECT_EQ(PlayerHand::Offered(*quit), (Commands{Command::Quit, Command::Back}));
    ASSERT_TRUE(hand.Choose(*quit, Command::Back));
    ASSERT_NE(hand.WaitFor("MainMenu"), nullptr);
    // The back key answers the question with Back too.
    hand.PressBack();
    // Each press waits for the menu it is meant for: the key opens the question from the main menu
    // and dismisses it from the question.
    ASSERT_NE(hand.WaitFor("Quit yes/no Menu"), nullptr);
    hand.PressBack();
    ASSERT_NE(hand.WaitFor("MainMenu"), nullptr);
    // Read after the question was turned down twice, by its board and by the key, and before Quit
    // is chosen below.
    EXPECT_FALSE(scene.engine.device().quitRequested());

    hand.PressBack();
    ASSERT_TRUE(hand.ChooseIn("Quit yes/no Menu", Command::Quit));
    // Polled over several frames, as the request need not arrive in the frame of the tap.
    EXPECT_TRUE(hand.Run([&] { return scene.engine.device().quitRequested(); }, 3.0f));
}

TEST(PlayThrough, AboutOpensTheShippedPageOfTheTextLanguageAndTheMainMenuComesBack) {
    const struct {
        const char* language;
        const char* page;
    } cases[] = {{"English", "/About/index.html"}, {"German", "/About/German.html"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        // A new scene for each language starts with no opened pages, so the count of one below
        // belongs to this round alone.
        GameScene scene(PlayedBefore);
        // Loading needs the scene's resources, so it follows the scene, and it comes before the
        // tap that picks the page.
        core::TranslationManager::Instance().LoadLanguage(c.language, scene.engine.resources());
        PlayerHand hand(scene.engine);
        ASSERT_TRUE(hand.ChooseIn("MainMenu", Command::About));
        ASSERT_NE(hand.WaitFor("MainMenu"), nullptr);
        const auto& opened = scene.engine.device().openedUrls();
        ASSERT_EQ(opened.size(), 1u);
        // Only the two ends of the address are compared, because the folder between them depends
        // on where the assets lie.
        EXPECT_TRUE(opened[0].starts_with("file:///")) << opened[0];
        EXPECT_TRUE(opened[0].ends_with(c.page)) << opened[0];
        // The translations are a singleton that outlives the scene; without this, German would
        // carry over into later tests.
        core::TranslationManager::Instance().LoadLanguage("English", scene.engine.resources());
    }
}

TEST(PlayThrough, AfterTwentyLaunchesAndTwoHundredHoursTheReviewPromptComesBeforeTheMainMenuIsUsed) {
    // Taken before the scene starts, so that a last-prompt date at or after it can only have been
    // written by this run.
    const auto now = core::ReviewPrompt::Now();
    GameScene scene([now](core::ConfigurationManager& c) {
        PlayedBefore(c);
        c.SetReviewPrompt_launches(19);  // this run is the twentieth
        // One hour past the two hundred, so the age condition is already met when the scene
        // starts.
        c.SetReviewPrompt_dateOfFirstLaunch(now - std::chrono::hours(201));
    });
    PlayerHand hand(scene.engine);
    Menu* review = hand.WaitFor("Ask for Review Menu", 30.0f);
    ASSERT_NE(review, nullptr);
    EXPECT_EQ(PlayerHand::Offered(*review), (Commands{Command::Ok, Command::Later, Command::Never}));
    EXPECT_EQ(scene.config().reviewPrompt_launches(), 20);
    ASSERT_TRUE(hand.Choose(*review, Command::Later));
    Menu* main = hand.WaitFor("MainMenu");
    ASSERT_NE(main, nullptr);
    // Later is neither a refusal nor a rating: both flags stay false and the date of the prompt is
    // recorded.
    EXPECT_FALSE(scene.config().askForReview_hasUserDeclinedToRate());
    EXPECT_FALSE(scene.config().askForReview_hasUserRatedCurrentVersion());
    EXPECT_GE(scene.config().reviewPrompt_dateOfLastPrompt(), now);
    // Shown once: the main menu, shown again, stays.
    ASSERT_TRUE(hand.Choose(*main, Command::Continue));
    // Going to the level choice and back makes the main menu appear a second time, which is when a
    // repeated prompt would show.
    ASSERT_TRUE(hand.ChooseIn("ResumeMenu", Command::Back));
    ASSERT_NE(hand.WaitFor("MainMenu"), nullptr);
    // Searched by object name among the menus; null means that no such prompt was found once the
    // main menu had returned.
    EXPECT_EQ(scene.engine.FindObjectOfType<menus::Menu>([](const Menu& m) {
        return m.gameObject().name() == "Ask for Review Menu";
    }), nullptr);
}

}  // namespace
}  // namespace fw::test
