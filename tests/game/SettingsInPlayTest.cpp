// The settings changed in the middle of a duel, from the pause menu with taps: the game follows each
// switch at once (effects fall silent in the frame the sound switch turns, the bow changes hands), tilt
// aiming follows sensitivity and reversal from the next frame, and a calibration confirmed from the
// pause menu goes straight back to play.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "GameScene.h"
#include "PlayerHand.h"
#include "core/MusicManager.h"
#include "core/SoundSource.h"
#include "menus/CommandMenuBoard.h"
#include "menus/IngameMenu.h"
#include "menus/Menu.h"
#include "menus/OnOffMenuBoard.h"
#include "menus/PauseMenu.h"
#include "platform/GameObject.h"
#include "platform/ScriptedInput.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Camera.h"
#include "shooting/ArcherPosition.h"
#include "shooting/BowControls.h"
#include "shooting/BowEndData.h"
#include "shooting/LookFromAcceleratorControl.h"
#include "shooting/MouseLookiPhone.h"
#include "shooting/ViewControls.h"

namespace fw::test {
namespace {

using menus::Menu;
using Command = menus::MenuCommand;

class SettingsInPlay : public ::testing::Test {
protected:
    void SetUp() override {
        scene = std::make_unique<GameScene>(GameScene::AnswerFirstTimeMenus);
        hand = std::make_unique<PlayerHand>(scene->engine);
        ASSERT_TRUE(hand->ChooseIn("MainMenu", Command::NewGame));
        ASSERT_TRUE(hand->Run([&] {
            const menus::IngameMenu* bar = menus::IngameMenu::instance();
            return scene->game().isStageActive() && !scene->game().isPaused() && bar &&
                   bar->state() == menus::IngameMenu::State::Shown;
        }, 15.0f));
    }
    // The pause button, then a board of the pause menu; the menu that opens, once it waits.
    Menu* FromPause(Command command, const std::string& opens) {
        EXPECT_TRUE(hand->PressPauseButton());
        EXPECT_TRUE(hand->ChooseIn("Pause Menu", command));
        return hand->WaitFor(opens, 10.0f);
    }
    Menu* Choose(const std::string& in, Command command, const std::string& opens) {
        EXPECT_TRUE(hand->ChooseIn(in, command)) << menus::MenuCommandName(command);
        return hand->WaitFor(opens, 10.0f);
    }
    // Taps the switch of the menu waiting under that name and steps until its setting has changed;
    // `whenTurned` runs in that very frame.
    void Turn(const std::string& in, const std::string& setting, const std::function<void()>& whenTurned = {}) {
        Menu* menu = hand->WaitFor(in, 10.0f);
        ASSERT_NE(menu, nullptr) << in;
        for (const auto& b : menu->onOffBoards()) {
            if (b->settingName != setting) continue;
            const bool before = *scene->config().GetBoolSetting(setting);
            const Transform& t = b->transform();
            const Vector3 world = t.parent()->TransformPoint(t.localPosition() + Vector3(-0.4f, 0.0f, 0.0f));
            const Vector3 at = menu->menuCamera()->WorldToScreenPoint(world);
            hand->input().Tap(PlayerHand::kFinger, {at.x, at.y});
            ASSERT_TRUE(hand->Run([&] { return *scene->config().GetBoolSetting(setting) != before; }, 3.0f)) << setting;
            if (whenTurned) whenTurned();
            return;
        }
        ADD_FAILURE() << "no switch " << setting;
    }
    shooting::LookFromAcceleratorControl& Look() {
        return *scene->player().archerPosition->viewControls->lookControl();
    }
    // Effect players that are switched on (music aside).
    int EffectPlayersOn() {
        int on = 0;
        for (core::SoundSource* s : scene->engine.FindObjectsOfType<core::SoundSource>()) {
            if (!s->isMusic && s->audio && s->audio->enabled()) ++on;
        }
        return on;
    }

    std::unique_ptr<GameScene> scene;
    std::unique_ptr<PlayerHand> hand;
};

TEST_F(SettingsInPlay, SoundOffSilencesEveryEffectInTheFrameTheSwitchTurnsAndOnRestoresThem) {
    ASSERT_NE(FromPause(Command::Settings, "Settings Menu"), nullptr);
    ASSERT_GT(EffectPlayersOn(), 10);
    const int effects = EffectPlayersOn();
    Turn("Settings Menu", "sound", [&] { EXPECT_EQ(EffectPlayersOn(), 0) << "silent in the same frame"; });
    Turn("Settings Menu", "sound", [&] { EXPECT_EQ(EffectPlayersOn(), effects) << "every one back"; });

    // Music off: the song gives way to the birds alone from that frame on.
    core::MusicManager* music = core::MusicManager::instance();
    ASSERT_NE(music, nullptr);
    Turn("Settings Menu", "music", [&] {
        core::SoundSource* active = music->sources[size_t(music->activeSourceIndex)].get();
        ASSERT_NE(active, nullptr);
        EXPECT_EQ(active->audio->clip(), music->birdSoundsOnly);
    });
}

TEST_F(SettingsInPlay, TheHandednessSwitchPutsTheBowInTheOtherHandAtOnce) {
    shooting::BowEndData* bow = scene->player().bowControls()->bowEndData.get();
    ASSERT_NE(bow, nullptr);
    ASSERT_EQ(bow->activeModel->name(), "Bow");
    ASSERT_NE(FromPause(Command::Settings, "Settings Menu"), nullptr);
    Turn("Settings Menu", "isRightHanded", [&] {
        EXPECT_EQ(bow->activeModel->name(), "BowLeft");
        EXPECT_FALSE(scene->player().bowControls()->isRightHanded);
    });
}

TEST_F(SettingsInPlay, TiltAimingFollowsSensitivityAndReversalFromTheNextFrame) {
    struct Case {
        const char* what;
        bool low, horizReversed, vertReversed;
        float yawFactor, pitchFactor;  // against low sensitivity, nothing reversed
    };
    const Case cases[] = {
        {"high sensitivity", false, false, false, 2.5f / 1.5f, 2.5f / 1.5f},
        {"left-right reversed", true, true, false, -1.0f, 1.0f},
        {"up-down reversed", true, false, true, 1.0f, -1.0f},
    };
    shooting::LookFromAcceleratorControl& look = Look();
    shooting::MouseLookiPhone* yaw = look.horizontalRotation();
    shooting::MouseLookiPhone* pitch = look.verticalRotation();
    ASSERT_TRUE(yaw && pitch);
    auto& config = scene->config();
    auto apply = [&config](bool low, bool h, bool v) {
        config.SetIsLowSensitivity(low);
        config.SetIsHorizTiltReversed(h);
        config.SetIsVertTiltReversed(v);
        config.SendOnConfigurationChangedEvent();
    };
    auto step = [&] {
        const float x = yaw->rotationX, y = pitch->rotationY;
        scene->Frames(1);
        return Vector2(yaw->rotationX - x, pitch->rotationY - y);
    };
    scene->game().SetTiltControl(true, true, -50.0f, 50.0f, -20.0f, 15.0f);  // Wilbur's range only turns sideways
    // The phone turned a little right and tipped back a little, held there until the filter settles.
    const Vector3 rest = Input::kRestingAcceleration;
    hand->input().SetAcceleration(rest + Vector3(0.02f, 0.0f, -0.01f));
    for (const Case& c : cases) {
        apply(true, false, false);
        yaw->rotationX = 0.0f;
        pitch->rotationY = 0.0f;
        scene->Frames(40);
        const Vector2 base = step();
        ASSERT_GT(std::abs(base.x), 1e-4f) << c.what;
        ASSERT_GT(std::abs(base.y), 1e-4f) << c.what;
        apply(c.low, c.horizReversed, c.vertReversed);
        const Vector2 next = step();
        EXPECT_NEAR(next.x / base.x, c.yawFactor, 0.05f) << c.what;
        EXPECT_NEAR(next.y / base.y, c.pitchFactor, 0.05f) << c.what;
    }
}

TEST_F(SettingsInPlay, CalibratingFromThePauseMenuResumesPlayAndCancellingKeepsThePause) {
    ASSERT_NE(FromPause(Command::ViewControls, "View Controls Menu"), nullptr);
    ASSERT_NE(Choose("View Controls Menu", Command::CalibrateMenu, "Calibrate Menu"), nullptr);
    ASSERT_NE(Choose("Calibrate Menu", Command::Cancel, "View Controls Menu"), nullptr) << "back to the view controls";
    EXPECT_TRUE(scene->game().isPaused());

    ASSERT_NE(Choose("View Controls Menu", Command::CalibrateMenu, "Calibrate Menu"), nullptr);
    ASSERT_NE(Choose("Calibrate Menu", Command::CalibratePosition, "Calibration Confirm Menu"), nullptr);
    ASSERT_TRUE(hand->ChooseIn("Calibration Confirm Menu", Command::Ok));
    ASSERT_TRUE(hand->Run([&] { return !scene->game().isPaused(); }, 10.0f)) << "play resumes";
    hand->Run([] { return false; }, 1.0f);
    EXPECT_EQ(hand->WaitingMenu(), nullptr) << "no menu on the way back to play";
    EXPECT_EQ(core::Singletons::pauseMenu()->state(), Menu::State::Hidden);
    EXPECT_TRUE(menus::IngameMenu::instance()->isShown());
}

}  // namespace
}  // namespace fw::test
