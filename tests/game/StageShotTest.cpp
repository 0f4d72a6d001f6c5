// A shot in a running stage of the real game: the persistent scene, a level, the player's fingers.
#include <gtest/gtest.h>

#include <algorithm>

#include "GameScene.h"
#include "menus/GUIManager.h"
#include "platform/ScriptedInput.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/ScreenText.h"
#include "shooting/ArcherPosition.h"
#include "shooting/ArrowControls.h"
#include "shooting/BowControls.h"

namespace fw::test {
namespace {

// The stage-start hint as the player sees it: drawn, and not fully faded.
bool HintShows(GameScene& scene) {
    const ScreenText* text = scene.gui().notificationText.get();
    const auto& drawn = RenderSystem::Of(scene.engine)->screenTexts();
    return text && text->color.a > 0.0f && std::find(drawn.begin(), drawn.end(), text) != drawn.end();
}

TEST(StageShot, ThePlayerDrawsShootsAndGetsTheViewBackDuringAStage) {
    GameScene scene(GameScene::AnswerFirstTimeMenus);
    auto* script = scene.engine.AddSystem(std::make_unique<ScriptedInput>(scene.engine.input()));
    scene.Frames(2);
    scene.AddTarget();
    ASSERT_TRUE(scene.PlayStage(core::Level::Bjorn, core::Stage::One));
    ASSERT_TRUE(scene.RunUntil([&] { return !scene.gui().areControlsFrozen(); }, 10.0f));
    scene.Seconds(1.0f);
    shooting::ArcherPlayer& player = scene.player();
    shooting::BowControls* bow = player.bowControls();
    ASSERT_NE(bow, nullptr);
    ASSERT_TRUE(bow->isActive());
    EXPECT_EQ(scene.gui().notificationText->text, GameScene::Text("Message_YourChallengeBegins"));
    EXPECT_TRUE(HintShows(scene));

    script->FingerDown(0, {250, 300});
    scene.Frames(2);
    script->FingerDown(1, {600, 100});
    scene.Frames(2);
    script->FingerMove(1, {900, 0});
    scene.Frames(20);
    ASSERT_EQ(bow->arrowTouchId(), 1);
    EXPECT_FLOAT_EQ(bow->fov(), shooting::BowControls::kNearFOV);
    ASSERT_TRUE(bow->IsValidShootingPosition());
    int returned = 0;
    Subscription back = player.OnArcherArrowCameraReturned.Subscribe([&] { ++returned; });
    script->FingerUp(1);
    script->FingerUp(0);
    scene.Frames(1);
    ASSERT_NE(player.shotArrowControls.get(), nullptr);
    EXPECT_FALSE(player.IsStartingPosition());
    // The arrow leaves the range or lands; either way the watch ends and the view flies back.
    ASSERT_TRUE(scene.RunUntil([&] { return returned > 0; }, 20.0f));
    EXPECT_TRUE(player.IsStartingPosition());
    EXPECT_TRUE(scene.game().isStageActive());
    // The touch hid the hint; with the bow put away it stays gone.
    scene.Seconds(1.0f);
    EXPECT_FALSE(HintShows(scene));
}

}  // namespace
}  // namespace fw::test
