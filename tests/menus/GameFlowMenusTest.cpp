// The game-flow menus on their own, headless: the level choice built from what is open, the main menu's
// New game / Continue exchange, the Quit boards only where the game can end itself, and the review
// prompt's answers and its own rule.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <vector>

#include "MenuScene.h"
#include "core/ReviewPrompt.h"
#include "menus/AskForReviewProcess.h"
#include "menus/MainMenu.h"
#include "menus/PauseMenu.h"
#include "menus/ResumeMenu.h"
#include "platform/Device.h"

namespace fw::test {
namespace {

using core::Level;
using core::Stage;
using menus::Menu;
using Command = Menu::Command;
using Commands = std::vector<Command>;

// Builds single menus inside a MenuScene and checks which boards they offer, in which order, and
// what comes of choosing one. Progress and review settings go through the shared
// ConfigurationManager, reached by Config, and answers about the device come from a TestDevice put
// in as its backend; both are set before the menu or rule that reads them runs. Offered turns a
// menu's boards into a list of commands, so one comparison covers content and order. Menus open,
// close and answer over several frames, so the tests run the scene until a state or a callback
// arrives.
core::ConfigurationManager& Config() { return core::ConfigurationManager::Instance(); }

Commands Offered(const Menu& menu) {
    Commands commands;
    for (const auto& b : menu.commandBoards()) commands.push_back(b->eCommand);
    return commands;
}

// A device whose answers the test sets.
class TestDevice : public DeviceBackend {
public:
    // Quitting and the internet are the only answers replaced here; the rest stays as
    // DeviceBackend has it.
    TestDevice(bool canQuit, bool internet) : canQuit_(canQuit), internet_(internet) {}
    bool CanQuit() override { return canQuit_; }
    bool InternetReachable() override { return internet_; }

private:
    bool canQuit_, internet_;
};

TEST(LevelChoice, ListsWilburAlwaysAndEachLaterOpponentOnceHisFirstStageIsOpen) {
    struct Case {
        std::vector<Level> open;  // first stages unlocked
        Commands offered;
    };
    // A closed opponent does not shut out the later ones: with Fitzroy and Leonard open but not
    // Bjorn or Albert, the list is Wilbur, Fitzroy, Leonard and Back.
    const Case cases[] = {
        {{}, {Command::WilburTheNovice, Command::Back}},
        {{Level::Bjorn}, {Command::WilburTheNovice, Command::BjornTheMighty, Command::Back}},
        {{Level::Bjorn, Level::Fitzroy},
         {Command::WilburTheNovice, Command::BjornTheMighty, Command::FitzroyTheSwift, Command::Back}},
        {{Level::Bjorn, Level::Fitzroy, Level::Albert, Level::Leonard},
         {Command::WilburTheNovice, Command::BjornTheMighty, Command::FitzroyTheSwift, Command::AlbertTheAccurate,
          Command::LeonardTheAble, Command::Back}},
        // Albert and Leonard come only with Fitzroy, each with his own first stage.
        {{Level::Albert, Level::Leonard}, {Command::WilburTheNovice, Command::Back}},
        {{Level::Fitzroy, Level::Leonard},
         {Command::WilburTheNovice, Command::FitzroyTheSwift, Command::LeonardTheAble, Command::Back}},
    };
    for (const Case& c : cases) {
        // Each case needs a scene that starts with the later opponents locked, because the loop
        // only unlocks. The fifth case expects Fitzroy closed although the fourth has opened him.
        MenuScene scene;
        // The list is read as soon as the menu is made, without showing it, so the unlocking has
        // to come first.
        for (Level level : c.open) Config().SetIsUnlocked(level, Stage::One, true);
        auto* choice = scene.MakeMenu<menus::ResumeMenu>();
        EXPECT_EQ(Offered(*choice), c.offered) << c.open.size() << " open";
        EXPECT_EQ(choice->commandBoards().back()->icon() != nullptr, true) << "Back carries its icon";
    }
}

TEST(MainMenuBoards, NewGameBecomesContinueWithItsIconTheNextTimeTheMenuShows) {
    MenuScene scene;
    auto* main = scene.MakeMenu<menus::MainMenu>();
    EXPECT_EQ(Offered(*main), (Commands{Command::NewGame, Command::Tutorial, Command::About, Command::Quit}));
    EXPECT_FALSE(main->showingResume);
    EXPECT_EQ(main->newGameOrContinueBoard->icon(), nullptr);
    ASSERT_TRUE(scene.ShowAndWait(*main));

    // An open second stage of Wilbur is what turns New game into Continue. The change waits for
    // the next showing, so the visible menu must still find the same board under its old command.
    Config().SetIsUnlocked(Level::Wilbur, Stage::Two, true);
    EXPECT_EQ(main->FindCommandBoard(Command::NewGame), main->newGameOrContinueBoard.get()) << "not while shown";
    main->Hide();
    // Hiding takes several frames. The menu has to reach Hidden before it is shown again, or the
    // next showing would not be a new one.
    ASSERT_TRUE(scene.RunUntil([&] { return main->state() == Menu::State::Hidden; }));
    ASSERT_TRUE(scene.ShowAndWait(*main));
    EXPECT_EQ(Offered(*main), (Commands{Command::Continue, Command::Tutorial, Command::About, Command::Quit}));
    EXPECT_TRUE(main->showingResume);
    EXPECT_NE(main->newGameOrContinueBoard->icon(), nullptr) << "Continue shows the Play icon";
    // Taken back (a damaged progress file read anew), the board turns back into New game.
    Config().SetIsUnlocked(Level::Wilbur, Stage::Two, false);
    main->Hide();
    ASSERT_TRUE(scene.RunUntil([&] { return main->state() == Menu::State::Hidden; }));
    ASSERT_TRUE(scene.ShowAndWait(*main));
    EXPECT_EQ(Offered(*main).front(), Command::NewGame);
}

TEST(QuitBoards, AreOfferedOnlyWhereTheGameCanEndItself) {
    for (bool canQuit : {true, false}) {
        SCOPED_TRACE(canQuit ? "an application" : "a page in a browser");
        MenuScene scene;
        // The backend has to be in place before the menus are made, since their boards are checked
        // before either is shown.
        scene.engine.device().SetBackend(std::make_unique<TestDevice>(canQuit, false));
        auto* main = scene.MakeMenu<menus::MainMenu>();
        auto* pause = scene.MakeMenu<menus::PauseMenu>("PauseMenu");
        EXPECT_EQ(main->FindCommandBoard(Command::Quit) != nullptr, canQuit);
        EXPECT_EQ(pause->FindCommandBoard(Command::Quit) != nullptr, canQuit);
        EXPECT_EQ(Offered(*pause).back(), Command::Resume);
        // Without Quit the back key on the main menu asks nothing.
        ASSERT_TRUE(scene.ShowAndWait(*main));
        scene.input->TapKey(Key::Escape);
        // Half a second gives the key time to take effect, so that None means no answer came and
        // not that it was read too early.
        scene.Seconds(0.5f);
        EXPECT_EQ(main->chosenCommand(), canQuit ? Command::ShowQuitYesNo : Command::None);
    }
}

class ReviewPromptMenu : public ::testing::Test {
protected:
    // The scene is a member and complete by the time SetUp runs, so the process can be made in its
    // engine.
    void SetUp() override {
        process = scene.engine.CreateGameObject("AskForReviewProcess")->AddComponent<menus::AskForReviewProcess>();
    }
    MenuScene scene;
    menus::AskForReviewProcess* process = nullptr;
};

TEST_F(ReviewPromptMenu, EachAnswerIsKeptAndOkOpensTheShippedReviewPage) {
    const struct {
        Command answer;
        bool declined, rated, pageOpened;
    } cases[] = {
        {Command::Ok, false, true, true},
        {Command::Later, false, false, false},
        {Command::Never, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(menus::MenuCommandName(c.answer)));
        // The cases share one scene and one configuration, so both marks are cleared first: Ok
        // leaves the rated mark set, and Later would otherwise find it.
        Config().SetAskForReview_hasUserDeclinedToRate(false);
        Config().SetAskForReview_hasUserRatedCurrentVersion(false);
        // The list of opened pages keeps growing over the cases. After Ok it is one longer, so
        // Later and Never are judged by the difference, which must be 0.
        const size_t pagesBefore = scene.engine.device().openedUrls().size();
        int finished = 0;
        process->AskForReview(scene.gameCamera, [&] { ++finished; });
        // The date is written when the question is put, before any answer is given, so Later also
        // starts a new wait.
        EXPECT_GE(Config().askForReview_dateOfLastRequest(), core::ReviewPrompt::Now() - std::chrono::seconds(5));
        Menu* menu = process->askForReviewMenu.get();
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->menuParent(), process);
        EXPECT_EQ(Offered(*menu), (Commands{Command::Ok, Command::Later, Command::Never}));
        ASSERT_TRUE(scene.RunUntil([&] { return menu->state() == Menu::State::Shown; }));
        scene.Tap(*menu->FindCommandBoard(c.answer));
        ASSERT_TRUE(scene.RunUntil([&] { return finished == 1; }, 3.0f));
        EXPECT_EQ(Config().askForReview_hasUserDeclinedToRate(), c.declined);
        EXPECT_EQ(Config().askForReview_hasUserRatedCurrentVersion(), c.rated);
        const auto& pages = scene.engine.device().openedUrls();
        ASSERT_EQ(pages.size() - pagesBefore, c.pageOpened ? 1u : 0u);
        if (c.pageOpened) {
            EXPECT_TRUE(pages.back().ends_with("/About/Review.html")) << pages.back();
        }
        // The menu may outlast the callback by a frame. After this step the raw menu pointer taken
        // above must not be used any more.
        scene.Frames(1);
        EXPECT_EQ(process->askForReviewMenu.get(), nullptr) << "the prompt's menu is gone";
    }
}

TEST_F(ReviewPromptMenu, TheBackKeyAnswersLater) {
    int finished = 0;
    process->AskForReview(scene.gameCamera, [&] { ++finished; });
    Menu* menu = process->askForReviewMenu.get();
    ASSERT_TRUE(scene.RunUntil([&] { return menu && menu->state() == Menu::State::Shown; }));
    // The key is pressed only once the menu is fully shown. Afterwards neither mark is set, the
    // same outcome as for Later in the test above.
    scene.input->TapKey(Key::Escape);
    ASSERT_TRUE(scene.RunUntil([&] { return finished == 1; }, 3.0f));
    EXPECT_FALSE(Config().askForReview_hasUserDeclinedToRate());
    EXPECT_FALSE(Config().askForReview_hasUserRatedCurrentVersion());
}

TEST_F(ReviewPromptMenu, ItsOwnRuleWantsMoreThanTwentyDaysFifteenStagesAndTheInternet) {
    using std::chrono::hours;
    // The first row meets every condition, and each refused row differs from it in a single value,
    // so a failure points at one rule. The limit on days is strict while 15 stages are enough: 480
    // h is refused and 481 h accepted.
    const struct {
        hours sinceLastRequest;
        int stages;
        bool internet, declined, rated;
        bool ask;
    } cases[] = {
        {hours(24 * 21), 15, true, false, false, true},
        {hours(24 * 20), 15, true, false, false, false},  // the twentieth day is not enough
        {hours(24 * 20 + 1), 15, true, false, false, true},
        {hours(24 * 21), 14, true, false, false, false},
        {hours(24 * 21), 15, false, false, false, false},
        {hours(24 * 21), 15, true, true, false, false},
        {hours(24 * 21), 15, true, false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.sinceLastRequest.count()) + " h, " + std::to_string(c.stages) + " stages");
        scene.engine.device().SetBackend(std::make_unique<TestDevice>(true, c.internet));
        auto& config = Config();
        // A few seconds of slack for the clock moving on while the test runs.
        config.SetAskForReview_dateOfLastRequest(core::ReviewPrompt::Now() - c.sinceLastRequest + std::chrono::seconds(5));
        config.SetAskForReview_stagesPlayed(c.stages);
        config.SetAskForReview_hasUserDeclinedToRate(c.declined);
        config.SetAskForReview_hasUserRatedCurrentVersion(c.rated);
        EXPECT_EQ(process->ShouldAskForReview(), c.ask);
    }
}

}  // namespace
}  // namespace fw::test
