// The shooting range as a desktop player uses it: a click on a board shoots it down with the mouse.
#include <gtest/gtest.h>

#include "TempFolder.h"
#include "core/ConfigurationManager.h"
#include "game/ShootingRange.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/ScriptedInput.h"
#include "platform/render/Camera.h"
#include "shooting/ArcherPlayer.h"
#include "shooting/ArcherPosition.h"
#include "shooting/ArrowControls.h"
#include "targets/AnimalFlipBoardTarget.h"

namespace fw::test {
namespace {

// Plays one mouse shot from start to finish on a range built in a bare engine. The test projects a
// board's world position onto the screen, presses the mouse there, holds and releases it, then
// steps the engine until the arrow camera reports its return. Event counters show that the board
// fell once and the view came back once.
TEST(ShootingRange, AClickOnABoardShootsItDownAndTheViewComesBack) {
    TempFolder folder;
    core::ConfigurationManager::Setup setup;
    // The configuration gets its data folder before any engine exists, so the range is built with
    // the temporary folder already in place.
    setup.dataFolder = folder.path();
    core::ConfigurationManager::Reset(std::move(setup));
    {
        Engine engine;
        auto* script = engine.AddSystem(std::make_unique<ScriptedInput>(engine.input()));
        engine.input().SetControlScheme(ControlScheme::Mouse);
        game::ShootingRange range = game::BuildShootingRange(engine);
        LogCapture log;
        for (int i = 0; i < 10; ++i) engine.Step(1.0f / 60.0f);
        ASSERT_TRUE(range.position->viewControls->isActive);

        GameObject* board = engine.Find("Board 2/Target_Goat");
        ASSERT_NE(board, nullptr);
        auto* target = board->GetComponent<targets::AnimalFlipBoardTarget>();
        int destroyed = 0;
        // Only Destroyed events add to the count, so the exact match further down fails both for a
        // miss and for a board destroyed twice.
        Subscription s = target->OnTargetEvent.Subscribe([&](targets::ArrowTarget*, targets::TargetEvent e) {
            destroyed += e.Type() == targets::TargetEvent::EType::Destroyed;
        });
        auto* camera = range.position->viewControls->cameraObject->GetComponent<Camera>();
        const Vector3 onScreen = camera->WorldToScreenPoint(board->transform().position());
        script->MoveMouse({onScreen.x, onScreen.y});
        script->PressMouse(MouseButton::Left);
        // Press and release fall in different frames: the button is held for two steps and let go
        // before the third.
        engine.Step(1.0f / 60.0f);
        engine.Step(1.0f / 60.0f);
        script->ReleaseMouse(MouseButton::Left);
        engine.Step(1.0f / 60.0f);
        auto* player = shooting::ArcherPlayer::instance();
        ASSERT_NE(player->shotArrowControls.get(), nullptr);
        int returned = 0;
        Subscription back = player->OnArcherArrowCameraReturned.Subscribe([&] { ++returned; });
        // At most 600 steps of 1/60 s, ten seconds of play. If the view never returns, the loop
        // still ends and the count below stays at 0.
        for (int i = 0; i < 600 && returned == 0; ++i) engine.Step(1.0f / 60.0f);
        EXPECT_EQ(destroyed, 1);
        EXPECT_EQ(returned, 1);
        EXPECT_TRUE(range.position->IsStartingPosition());
        EXPECT_EQ(log.Count(LogLevel::Error, ""), 0);
    }
    core::ConfigurationManager::Reset();
}

}  // namespace
}  // namespace fw::test
