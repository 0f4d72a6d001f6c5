// The settings changed in the middle of a duel, from the pause menu with taps: the game follows each
// switch at once (effects fall silent in the frame the sound switch turns, the bow changes hands), tilt
// aiming follows sensitivity and reversal from the next frame, and a calibration confirmed from the
// pause menu goes straight back to play.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "GameScene.h"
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
        input = scene->engine.AddSystem(std::make_unique<ScriptedInput>(scene->engine.input()));
        scene->Frames(2);
        ASSERT_TRUE(scene->PlayStage(core::Level::Wilbur, core::Stage::One));
    }
    // The pause button, then the deepest menu shown.
    Menu* Pause() {
        menus::IngameMenu::instance()->OnPauseButtonPressed();
        return WaitForShownMenu(nullptr);
    }
    static Vector2 ScreenOf(const menus::MenuBoard& board, float side = 0.0f) {
        const Transform& t = board.transform();
        const Vector3 world = t.parent()->TransformPoint(t.localPosition() + Vector3(-side * 0.8f, 0.0f, 0.0f));
        const Vector3 at = board.parentMenu()->menuCamera()->WorldToScreenPoint(world);
        return {at.x, at.y};
    }
    Menu* Choose(Menu& menu, Command command) {
        menus::CommandMenuBoard* board = menu.FindCommandBoard(command);
        EXPECT_NE(board, nullptr) << menus::MenuCommandName(command);
        if (!board) return nullptr;
        input->Tap(0, ScreenOf(*board));
        return WaitForShownMenu(&menu);
    }
    // Taps the switch and steps until it has turned; `whenTurned` runs in the frame its setting changed.
    void Turn(Menu& menu, const std::string& setting, const std::function<void()>& whenTurned = {}) {
        for (const auto& b : menu.onOffBoards()) {
            if (b->settingName != setting) continue;
            const bool before = *scene->config().GetBoolSetting(setting);
            input->Tap(0, ScreenOf(*b, 0.5f));
            ASSERT_TRUE(scene->RunUntil([&] { return *scene->config().GetBoolSetting(setting) != before; }, 3.0f))
                << setting;
            if (whenTurned) whenTurned();
            return;
        }
        ADD_FAILURE() << "no switch " << setting;
    }
    Menu* WaitForShownMenu(const Menu* leaving) {
        Menu* shown = nullptr;
        scene->RunUntil([&] {
            shown = nullptr;
            for (Menu* m = core::Singletons::pauseMenu(); m; m = m->childMenu()) {
                if (m != leaving && m->state() == Menu::State::Shown && m->gameObject().activeInHierarchy()) shown = m;
            }
            return shown != nullptr;
        }, 10.0f);
        return shown;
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
    ScriptedInput* input = nullptr;
};

TEST_F(SettingsInPlay, SoundOffSilencesEveryEffectInTheFrameTheSwitchTurnsAndOnRestoresThem) {
    Menu* pause = Pause();
    ASSERT_NE(pause, nullptr);
    Menu* settings = Choose(*pause, Command::Settings);
    ASSERT_NE(settings, nullptr);
    ASSERT_GT(EffectPlayersOn(), 10);
    const int effects = EffectPlayersOn();
    Turn(*settings, "sound", [&] { EXPECT_EQ(EffectPlayersOn(), 0) << "silent in the same frame"; });
    Turn(*settings, "sound", [&] { EXPECT_EQ(EffectPlayersOn(), effects) << "every one back"; });

    // Music off: the song gives way to the birds alone from that frame on.
    core::MusicManager* music = core::MusicManager::instance();
    ASSERT_NE(music, nullptr);
    Turn(*settings, "music", [&] {
        core::SoundSource* active = music->sources[size_t(music->activeSourceIndex)].get();
        ASSERT_NE(active, nullptr);
        EXPECT_EQ(active->audio->clip(), music->birdSoundsOnly);
    });
}

TEST_F(SettingsInPlay, TheHandednessSwitchPutsTheBowInTheOtherHandAtOnce) {
    shooting::BowEndData* bow = scene->player().bowControls()->bowEndData.get();
    ASSERT_NE(bow, nullptr);
    ASSERT_EQ(bow->activeModel->name(), "Bow");
    Menu* settings = Choose(*Pause(), Command::Settings);
    ASSERT_NE(settings, nullptr);
    Turn(*settings, "isRightHanded", [&] {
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
    input->SetAcceleration(rest + Vector3(0.02f, 0.0f, -0.01f));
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
    Menu* view = Choose(*Pause(), Command::ViewControls);
    ASSERT_NE(view, nullptr);
    Menu* calibrate = Choose(*view, Command::CalibrateMenu);
    ASSERT_NE(calibrate, nullptr);
    EXPECT_EQ(Choose(*calibrate, Command::Cancel), view);
    EXPECT_TRUE(scene->game().isPaused());

    calibrate = Choose(*view, Command::CalibrateMenu);
    ASSERT_NE(calibrate, nullptr);
    Menu* confirm = Choose(*calibrate, Command::CalibratePosition);
    ASSERT_NE(confirm, nullptr);
    menus::CommandMenuBoard* ok = confirm->FindCommandBoard(Command::Ok);
    ASSERT_NE(ok, nullptr);
    input->Tap(0, ScreenOf(*ok));
    ASSERT_TRUE(scene->RunUntil([&] { return !scene->game().isPaused(); }, 10.0f)) << "play resumes";
    scene->Seconds(1.0f);
    EXPECT_EQ(core::Singletons::pauseMenu()->state(), Menu::State::Hidden) << "the pause menu does not come back";
    EXPECT_TRUE(menus::IngameMenu::instance()->isShown());
}

}  // namespace
}  // namespace fw::test
