// The bot's answers to the menus: which command it picks in which menu, and that it picks it the way a
// person does, by a tap (or a click) on that board.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../menus/MenuScene.h"
#include "core/ConfigurationManager.h"
#include "game/AutoplayMenus.h"

namespace fw::test {
namespace {

using menus::Menu;
using Command = Menu::Command;

TEST(AutoplayMenus, PicksOneCommandByOneRuleInEveryMenu) {
    struct Case {
        const char* menu;
        std::vector<Command> boards;
        Command answer;
        // Stays empty unless given. Both stages of each listed opponent are marked as won before
        // the menu is built.
        std::vector<core::Level> beaten = {};  // opponents whose both stages are won
    };
    // The level choice goes to the first opponent not yet beaten: Wilbur at first, Bjorn once
    // Wilbur is beaten. With all of them beaten it stays with the last opponent and does not pick
    // Back. Calibration offers nothing the bot wants, so the answer is None.
    const Case cases[] = {
        {"handedness", {Command::LeftHanded, Command::RightHanded}, Command::RightHanded},
        {"tip or result", {Command::Ok}, Command::Ok},
        {"main menu, first run", {Command::NewGame, Command::Tutorial, Command::About}, Command::NewGame},
        {"main menu, later", {Command::Continue, Command::Tutorial, Command::About}, Command::Continue},
        {"level choice", {Command::WilburTheNovice, Command::BjornTheMighty, Command::Back}, Command::WilburTheNovice},
        {"level choice, Wilbur beaten",
         {Command::WilburTheNovice, Command::BjornTheMighty, Command::Back},
         Command::BjornTheMighty,
         {core::Level::Wilbur}},
        {"level choice, all beaten",
         {Command::WilburTheNovice, Command::BjornTheMighty, Command::Back},
         Command::BjornTheMighty,
         {core::Level::Wilbur, core::Level::Bjorn}},
        {"pause", {Command::Settings, Command::ViewControls, Command::MainMenu, Command::Resume}, Command::Resume},
        {"quit?", {Command::Quit, Command::Back}, Command::Back},
        {"calibration", {Command::CalibratePosition, Command::ResetCalibration, Command::Cancel}, Command::None},
    };
    for (const Case& c : cases) {
        // A new scene for every case, so boards added for one menu cannot influence the next
        // choice.
        MenuScene scene;
        for (core::Level level : c.beaten) {
            for (core::Stage stage : {core::Stage::One, core::Stage::Two}) {
                core::ConfigurationManager::Instance().SetIsBeaten(level, stage, true);
            }
        }
        Menu* menu = scene.MakeMenu();
        for (Command b : c.boards) menu->AddCommandMenuBoard(Menu::IconType::None, b);
        EXPECT_EQ(game::ChooseMenuCommand(*menu), c.answer) << c.menu;
    }
}

TEST(AutoplayMenus, TapsTheChosenBoardWithAFingerOrClicksItUnderMouseControls) {
    for (const bool mouse : {false, true}) {
        MenuScene scene;
        if (mouse) scene.engine.input().SetControlScheme(ControlScheme::Mouse);
        Menu* menu = scene.MakeMenu();
        menu->AddCommandMenuBoard(Menu::IconType::LeftHanded, Command::LeftHanded);
        menu->AddCommandMenuBoard(Menu::IconType::RightHanded, Command::RightHanded);
        menu->Show(0.0f, {});
        game::AutoplayMenus bot;
        bool waited = false;
        // Runs until the menu reports its command to the parent, for at most 300 frames. A bot
        // that never taps thus ends in failed checks below instead of hanging the test.
        for (int i = 0; i < 60 * 5 && scene.parent->reports == 0; ++i) {
            // It waits for the boards to stand still before it taps.
            const bool waiting = bot.Step(scene.engine, *scene.input);
            // Records a frame in which the bot did not yet see a menu to answer although the
            // boards were sliding in. Frames after its answer are left out, so they cannot pass
            // for waiting.
            if (bot.answered() == 0) waited |= !waiting && menu->state() == Menu::State::SlidingIn;
            scene.Frames(1);
        }
        EXPECT_TRUE(waited) << "no tap while the boards still move";
        // Comparing the whole list also catches a second tap, which a look at the first command
        // alone would miss.
        EXPECT_EQ(scene.parent->finished, std::vector<Command>{Command::RightHanded}) << (mouse ? "mouse" : "touch");
        EXPECT_EQ(bot.answered(), 1);
        EXPECT_FALSE(bot.Step(scene.engine, *scene.input)) << "no menu waits any more";
    }
}

}  // namespace
}  // namespace fw::test
