// A switch board: tapped, it turns half a turn away from the side the finger touched, refuses taps while
// it turns, and writes its setting (and tells the game) only when the turn has ended.
#include <gtest/gtest.h>

#include "MenuScene.h"
#include "core/ConfigurationManager.h"
#include "menus/OnOffMenuBoard.h"
#include "platform/Event.h"

namespace fw::test {
namespace {

using menus::Menu;
using menus::OnOffMenuBoard;
using State = OnOffMenuBoard::State;

core::ConfigurationManager& Config() { return core::ConfigurationManager::Instance(); }

// A menu of one switch for the setting, shown and ready.
OnOffMenuBoard* ShowSwitch(MenuScene& scene, const char* setting) {
    Menu* menu = scene.MakeMenu();
    menu->AddOnOffMenuBoard(setting, Menu::IconType::SoundOn, Menu::IconType::SoundOff, "SoundOn", "SoundOff");
    EXPECT_TRUE(scene.ShowAndWait(*menu));
    return menu->onOffBoards()[0].get();
}

TEST(OnOffBoard, ATapTurnsTheBoardRefusesTapsWhileItTurnsAndWritesTheSettingAtTheEnd) {
    MenuScene scene;
    Config().SetSound(true);
    int changes = 0;
    Subscription s = Config().OnConfigurationChanged.Subscribe([&] { ++changes; });
    OnOffMenuBoard* board = ShowSwitch(scene, "sound");
    EXPECT_EQ(board->state(), State::ShowingOn);
    EXPECT_TRUE(board->onTextGO->activeSelf());
    EXPECT_FALSE(board->offTextGO->activeSelf());

    scene.Tap(MenuScene::ScreenOfSide(*board, 0.5f));
    scene.Frames(2);
    EXPECT_EQ(board->state(), State::Turning);
    EXPECT_EQ(scene.Plays("Sounds/Menu/Rotate"), 1);
    EXPECT_TRUE(Config().sound()) << "written when the turn ends";
    // Another tap while it turns is refused: not held, no second turn.
    scene.Tap(MenuScene::ScreenOfSide(*board, -0.3f), 2);
    scene.Frames(1);
    EXPECT_EQ(board->parentMenu()->fingerId(), -1);
    EXPECT_EQ(scene.Plays("Sounds/Menu/Rotate"), 1);
    EXPECT_EQ(board->oldState, State::ShowingOn);

    scene.Seconds(OnOffMenuBoard::kTurnDuration);
    EXPECT_EQ(board->state(), State::ShowingOff);
    EXPECT_FALSE(Config().sound());
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(board->onTextGO->activeSelf());
    EXPECT_TRUE(board->offTextGO->activeSelf());
    EXPECT_NEAR(board->transform().localEulerAngles().y, 180.0f, 0.01f);

    // Shown again, the board reads the setting afresh.
    Config().SetSound(true);
    board->SetStateAndRotation();
    EXPECT_EQ(board->state(), State::ShowingOn);
}

TEST(OnOffBoard, BothQuartersTurnTheSameWayAwayFromTheTouchedSide) {
    struct Case {
        bool on;     // the setting before
        float side;  // +: the player's right half
        float turn;  // degrees of yaw over the whole turn
    };
    const Case cases[] = {{true, 0.5f, -180.0f}, {true, -0.5f, 180.0f}, {false, 0.5f, -180.0f}, {false, -0.5f, 180.0f}};
    for (const Case& c : cases) {
        MenuScene scene;
        Config().SetMusic(c.on);
        OnOffMenuBoard* board = ShowSwitch(scene, "music");
        const float start = board->yaw();
        scene.Tap(MenuScene::ScreenOfSide(*board, c.side));
        scene.Frames(1);
        EXPECT_EQ(board->tappedRight, c.side > 0) << c.on << " " << c.side;
        // The yaw only moves one way, a quarter each half, and ends half a turn on.
        float last = board->yaw();
        for (int i = 0; i < 40 && board->state() == State::Turning; ++i) {
            scene.Frames(1);
            if (board->state() != State::Turning) break;
            EXPECT_GE((board->yaw() - last) * c.turn, 0.0f) << c.on << " " << c.side << " frame " << i;
            EXPECT_LE(std::abs(board->yaw() - start), 180.0f + 1e-3f);
            last = board->yaw();
        }
        EXPECT_EQ(board->state(), c.on ? State::ShowingOff : State::ShowingOn);
        EXPECT_NEAR(math::DeltaAngle(start + c.turn, board->transform().localEulerAngles().y), 0.0f, 0.01f);
        EXPECT_EQ(Config().music(), !c.on);
    }
}

TEST(OnOffBoard, SwitchingVibrationOnVibratesOnceAndSwitchingItOffDoesNot) {
    for (const bool before : {false, true}) {
        MenuScene scene;
        Config().SetVibrate(before);
        OnOffMenuBoard* board = ShowSwitch(scene, "vibrate");
        scene.Tap(*board);
        scene.Seconds(1.0f);
        EXPECT_EQ(Config().vibrate(), !before);
        EXPECT_EQ(scene.engine.device().vibrationCount(), before ? 0 : 1) << "from " << before;
    }
}

}  // namespace
}  // namespace fw::test
