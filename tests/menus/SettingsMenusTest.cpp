// The pause menu's settings and view controls, tapped as a player taps them: every switch writes its
// setting and keeps it after a restart, the view-control menu is rebuilt for the control scheme (with
// the finger-control explanation the first time only), and calibrating ends the pause while cancelling
// comes back to the view controls.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "MenuScene.h"
#include "core/ConfigurationManager.h"
#include "menus/CalibrateMenu.h"
#include "menus/FingerControlTutorialMenu.h"
#include "menus/OnOffMenuBoard.h"
#include "menus/PauseMenu.h"
#include "menus/SettingsMenu.h"
#include "menus/StaticMenuBoard.h"
#include "menus/ViewControlsMenu.h"
#include "platform/Device.h"
#include "platform/render/TextMesh.h"
#include "SettingsFolder.h"

namespace fw::test {
namespace {

using menus::Menu;
using menus::OnOffMenuBoard;
using Command = menus::MenuCommand;

core::ConfigurationManager& Config() { return core::ConfigurationManager::Instance(); }

class VibratingPhone : public DeviceBackend {
public:
    bool CanVibrate() override { return true; }
};

std::vector<std::string> SwitchNames(const Menu& menu) {
    std::vector<std::string> names;
    for (const auto& b : menu.onOffBoards()) names.push_back(b->settingName);
    return names;
}

std::vector<Command> Commands(const Menu& menu) {
    std::vector<Command> commands;
    for (const auto& b : menu.commandBoards()) commands.push_back(b->eCommand);
    return commands;
}

// A pause menu over the recording parent, with the player's way through its children.
class PauseMenuScene : public MenuScene {
public:
    PauseMenuScene() { pause = MakeMenu<menus::PauseMenu>("PauseMenu"); }

    // Shows the pause menu and taps the board of that command; the child it opens, once shown.
    Menu* Open(Command command) {
        EXPECT_TRUE(ShowAndWait(*pause));
        return TapAndWaitForNext(*pause, command);
    }
    // Taps a command board of the menu shown now; the menu shown next below the pause menu.
    Menu* TapAndWaitForNext(Menu& menu, Command command) {
        menus::CommandMenuBoard* board = menu.FindCommandBoard(command);
        EXPECT_NE(board, nullptr) << menus::MenuCommandName(command);
        if (!board) return nullptr;
        Tap(*board);
        return WaitForShownMenu(&menu);
    }
    // Turns the switch of the menu; the menu shown once it has settled (the same one unless the
    // switch closes it).
    Menu* Turn(Menu& menu, const std::string& setting) {
        for (const auto& b : menu.onOffBoards()) {
            if (b->settingName != setting) continue;
            Tap(ScreenOfSide(*b, 0.5f));
            Frames(2);
            EXPECT_TRUE(RunUntil([&] { return b->state() != OnOffMenuBoard::State::Turning; }));
            Frames(1);
            return WaitForShownMenu(nullptr);
        }
        ADD_FAILURE() << "no switch " << setting;
        return nullptr;
    }
    // The deepest menu of the pause menu's line that is shown, other than `leaving`.
    Menu* WaitForShownMenu(const Menu* leaving) {
        Menu* shown = nullptr;
        RunUntil([&] {
            shown = nullptr;
            for (Menu* m = pause; m; m = m->childMenu()) {
                if (m != leaving && m->state() == Menu::State::Shown && m->gameObject().activeInHierarchy()) shown = m;
            }
            return shown != nullptr;
        });
        return shown;
    }
    // No menu of the line shows, and none is on its way.
    bool NothingShown() const {
        for (Menu* m = pause; m; m = m->childMenu()) {
            if (m->state() != Menu::State::Hidden) return false;
        }
        return true;
    }

    menus::PauseMenu* pause = nullptr;
};

TEST(SettingsMenu, HasAVibrationSwitchOnlyWhereTheDeviceCanVibrate) {
    for (const bool vibrates : {false, true}) {
        PauseMenuScene scene;
        if (vibrates) scene.engine.device().SetBackend(std::make_unique<VibratingPhone>());
        Menu* settings = scene.Open(Command::Settings);
        ASSERT_NE(dynamic_cast<menus::SettingsMenu*>(settings), nullptr) << vibrates;
        std::vector<std::string> expected = {"sound", "music", "isRightHanded", "aimTrail", "batteryMode"};
        if (vibrates) expected.insert(expected.begin(), "vibrate");
        EXPECT_EQ(SwitchNames(*settings), expected);
        EXPECT_EQ(Commands(*settings), std::vector<Command>{Command::Back});
    }
}

TEST(SettingsMenu, EverySwitchWritesItsSettingAndTheSettingOutlivesARestart) {
    PauseMenuScene scene;
    scene.engine.device().SetBackend(std::make_unique<VibratingPhone>());
    Menu* settings = scene.Open(Command::Settings);
    ASSERT_NE(settings, nullptr);
    const std::vector<std::string> names = SwitchNames(*settings);
    ASSERT_EQ(names.size(), 6u);
    std::vector<bool> before;
    for (const std::string& name : names) before.push_back(*Config().GetBoolSetting(name));
    for (const std::string& name : names) EXPECT_EQ(scene.Turn(*settings, name), settings) << name;
    EXPECT_EQ(scene.engine.device().vibrationCount(), before[0] ? 0 : 1) << "vibration switched on buzzes once";

    // A new start reads the files: every switch has kept its new position.
    UseSettingsIn(scene.folder.path());
    for (size_t i = 0; i < names.size(); ++i) EXPECT_EQ(*Config().GetBoolSetting(names[i]), !before[i]) << names[i];

    // Back returns to the pause menu; nothing is reported past it.
    Menu* next = scene.TapAndWaitForNext(*settings, Command::Back);
    EXPECT_EQ(next, scene.pause);
    EXPECT_TRUE(scene.parent->finished.empty());
}

TEST(ViewControlsMenu, HoldsTheBoardsOfTheControlScheme) {
    struct Case {
        bool tilt;
        std::vector<std::string> switches;
        std::vector<Command> commands;
    };
    const Case cases[] = {
        {true, {"isTiltControl", "isLowSensitivity", "isHorizTiltReversed", "isVertTiltReversed"},
         {Command::CalibrateMenu, Command::Back}},
        {false, {"isTiltControl"}, {Command::Back}},
    };
    for (const Case& c : cases) {
        PauseMenuScene scene;
        Config().SetIsTiltControl(c.tilt);
        Menu* view = scene.Open(Command::ViewControls);
        ASSERT_NE(dynamic_cast<menus::ViewControlsMenu*>(view), nullptr);
        EXPECT_EQ(view->staticBoards().size(), 1u) << "the title";
        EXPECT_EQ(SwitchNames(*view), c.switches) << c.tilt;
        EXPECT_EQ(Commands(*view), c.commands) << c.tilt;
    }
}

TEST(ViewControlsMenu, TheFirstSwitchToFingerAimingExplainsItAndLaterSwitchesOnlyRebuildTheMenu) {
    PauseMenuScene scene;
    Menu* view = scene.Open(Command::ViewControls);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(Config().isTiltControl());

    Menu* page = scene.Turn(*view, "isTiltControl");
    ASSERT_NE(dynamic_cast<menus::FingerControlTutorialMenu*>(page), nullptr) << "page 1 of the explanation";
    EXPECT_FALSE(Config().isTiltControl());
    ASSERT_EQ(page->staticBoards().size(), 2u);
    EXPECT_EQ(page->staticBoards()[1]->text()->text, core::TranslationManager::Instance().GetText("FingerControlTutorial1"));
    EXPECT_FALSE(Config().hasShownFingerControlTutorial()) << "not until the second page";

    page = scene.TapAndWaitForNext(*page, Command::ShowFingerControlTutorial2);
    ASSERT_NE(dynamic_cast<menus::FingerControlTutorialMenu*>(page), nullptr) << "page 2";
    EXPECT_EQ(page->staticBoards()[1]->text()->text, core::TranslationManager::Instance().GetText("FingerControlTutorial2"));
    EXPECT_TRUE(Config().hasShownFingerControlTutorial());

    view = scene.TapAndWaitForNext(*page, Command::UpdateViewControls);
    ASSERT_NE(dynamic_cast<menus::ViewControlsMenu*>(view), nullptr) << "the view controls, rebuilt";
    EXPECT_EQ(SwitchNames(*view), std::vector<std::string>{"isTiltControl"});

    // Back to tilt and to finger again: each switch rebuilds the view controls, no explanation.
    view = scene.Turn(*view, "isTiltControl");
    ASSERT_NE(dynamic_cast<menus::ViewControlsMenu*>(view), nullptr);
    EXPECT_EQ(SwitchNames(*view).size(), 4u);
    view = scene.Turn(*view, "isTiltControl");
    ASSERT_NE(dynamic_cast<menus::ViewControlsMenu*>(view), nullptr) << "no explanation the second time";
    EXPECT_EQ(SwitchNames(*view).size(), 1u);
    EXPECT_TRUE(scene.parent->finished.empty()) << "the pause never ended";
}

TEST(CalibrateMenu, EitherConfirmationEndsThePauseAndCancelComesBackToTheViewControls) {
    const Vector3 held{0.31f, -0.52f, -0.79f};  // the phone as the player holds it when tapping
    struct Case {
        Command command;
        const char* confirmation;  // the menu that confirms; null: none
        Vector3 zero;              // the rest of tilt aiming afterwards
    };
    const Vector3 defaults{-0.724487f, -0.724487f, -0.706375f};
    const Case cases[] = {
        {Command::CalibratePosition, "Calibration Confirm Menu", held},
        {Command::ResetCalibration, "Calibration Reset Confirm Menu", defaults},
        {Command::Cancel, nullptr, {0.1f, 0.2f, 0.3f}},
    };
    for (const Case& c : cases) {
        PauseMenuScene scene;
        {
            core::ConfigurationManager::SaveBatch batch(Config());
            Config().SetZeroAngleX(0.1f);
            Config().SetZeroAngleY(0.2f);
            Config().SetZeroAngleZ(0.3f);
        }
        Menu* view = scene.Open(Command::ViewControls);
        ASSERT_NE(view, nullptr);
        Menu* calibrate = scene.TapAndWaitForNext(*view, Command::CalibrateMenu);
        ASSERT_NE(dynamic_cast<menus::CalibrateMenu*>(calibrate), nullptr);

        scene.input->SetAcceleration(held);
        scene.Frames(1);
        Menu* next = scene.TapAndWaitForNext(*calibrate, c.command);
        // The phone moves on while the menu slides away: the reading at the touch counts.
        scene.input->SetAcceleration({0.0f, -1.0f, 0.0f});
        const std::string what(menus::MenuCommandName(c.command));
        ASSERT_NE(next, nullptr) << what;
        EXPECT_NEAR(Config().zeroAngleX(), c.zero.x, 1e-6f) << what;
        EXPECT_NEAR(Config().zeroAngleY(), c.zero.y, 1e-6f) << what;
        EXPECT_NEAR(Config().zeroAngleZ(), c.zero.z, 1e-6f) << what;
        if (!c.confirmation) {
            EXPECT_EQ(next, view) << "cancel shows the view controls again";
            EXPECT_TRUE(scene.parent->finished.empty());
            continue;
        }
        EXPECT_EQ(next->gameObject().name(), c.confirmation);
        menus::CommandMenuBoard* ok = next->FindCommandBoard(Command::Ok);
        ASSERT_NE(ok, nullptr);
        scene.Tap(*ok);
        ASSERT_TRUE(scene.RunUntil([&] { return !scene.parent->finished.empty(); })) << what;
        EXPECT_EQ(scene.parent->finished, std::vector<Command>{Command::SkipMenusAndContinue}) << what;
        scene.Seconds(2.0f);
        EXPECT_TRUE(scene.NothingShown()) << what << ": straight back to play, no menu on the way";
    }
}

}  // namespace
}  // namespace fw::test
