// The trail of the last shot in a running duel against Wilbur on his meadow: the player's fingers
// draw and release, the arrow flies its real path, and the trail is checked against where its tip
// went, frame by frame, as the player would see it.
#include <gtest/gtest.h>

#include <vector>

#include "GameScene.h"
#include "game/ShootingTemplates.h"
#include "platform/SaveFile.h"
#include "platform/ScriptedInput.h"
#include "platform/render/LineRenderer.h"
#include "shooting/AimTrail.h"
#include "shooting/ArrowControls.h"
#include "shooting/BowControls.h"

namespace fw::test {
namespace {

using shooting::AimTrail;
using shooting::ArrowControls;

class AimTrailTest : public ::testing::Test {
protected:
    void SetUp() override {
        script = scene.engine.AddSystem(std::make_unique<ScriptedInput>(scene.engine.input()));
        scene.Frames(2);
        ASSERT_TRUE(scene.PlayStage(core::Level::Wilbur, core::Stage::One));
        ASSERT_TRUE(scene.RunUntil([&] { return !scene.gui().areControlsFrozen(); }, 10.0f));
        scene.Seconds(0.5f);
        Transform* t = scene.player().transform().Find(game::kAimTrailName);
        ASSERT_NE(t, nullptr);
        trail = t->gameObject().GetComponent<AimTrail>();
        line = t->gameObject().GetComponent<LineRenderer>();
        ASSERT_NE(trail, nullptr);
        returned = scene.player().OnArcherArrowCameraReturned.Subscribe([&] { ++returns; });
    }

    // Draws to the point and lets go; then follows the arrow's tip until the view is back, checking
    // that no trail shows meanwhile. The tip's positions, one a frame, up to where it struck.
    std::vector<Vector3> Shoot(Vector2 drawTo) {
        std::vector<Vector3> tip;
        script->FingerDown(0, {250, 300});
        scene.Frames(2);
        script->FingerDown(1, {600, 100});
        scene.Frames(2);
        script->FingerMove(1, drawTo);
        scene.Frames(10);
        EXPECT_TRUE(scene.player().bowControls()->IsValidShootingPosition());
        const int before = returns;
        script->FingerUp(1);
        script->FingerUp(0);
        scene.Frames(1);
        Ref<ArrowControls> arrow = scene.player().shotArrowControls;
        EXPECT_TRUE(arrow) << "the release shot";
        EXPECT_FALSE(trail->isShown()) << "the last trail goes at the release";
        bool struck = false;
        for (int i = 0; i < 60 * 20 && returns == before; ++i) {
            if (arrow && !struck && arrow->State() != ArrowControls::EState::Loaded) tip.push_back(arrow->arrowTop);
            struck = struck || (arrow && arrow->State() == ArrowControls::EState::Stuck);
            EXPECT_FALSE(trail->isShown()) << "no trail before the view is back";
            scene.Frames(1);
        }
        EXPECT_GT(returns, before) << "the view came back";
        return tip;
    }
    // Every point of the trail is a place the tip passed, in the order it passed them, and the trail
    // ends where the arrow ended.
    void ExpectOnPath(const std::vector<Vector3>& tip) {
        const std::vector<Vector3>& points = trail->points();
        ASSERT_GE(points.size(), 5u);
        size_t at = 0;
        for (const Vector3& p : points) {
            while (at < tip.size() && math::Distance(tip[at], p) > 1e-3f) ++at;
            ASSERT_LT(at, tip.size()) << "a trail point the tip never passed: " << p.x << "," << p.y << "," << p.z;
        }
        EXPECT_LT(math::Distance(points.back(), tip.back()), 1e-3f) << "the trail ends where the arrow struck";
        EXPECT_NEAR(math::Distance(points.front(), tip.front()), AimTrail::kStartDistance, AimTrail::kPointSpacing * 3.0f);
        // What is drawn is the trail.
        ASSERT_EQ(line->positionCount(), int(points.size()));
        for (int i = 0; i < line->positionCount(); ++i) EXPECT_EQ(line->WorldPosition(i), points[size_t(i)]);
    }

    GameScene scene{GameScene::AnswerFirstTimeMenus};
    ScriptedInput* script = nullptr;
    AimTrail* trail = nullptr;
    LineRenderer* line = nullptr;
    Subscription returned;
    int returns = 0;
};

TEST_F(AimTrailTest, TheLastShotsPathShowsWhenTheViewIsBackUntilTheNextRelease) {
    EXPECT_FALSE(trail->isShown()) << "no shot yet";
    const std::vector<Vector3> first = Shoot({900, 0});
    ASSERT_TRUE(trail->isShown());
    EXPECT_EQ(line->style, LineStyle::Dotted);
    ExpectOnPath(first);
    // It stays while the player looks round and draws again...
    scene.Seconds(2.0f);
    EXPECT_TRUE(trail->isShown());
    // ...and the next release replaces it with the new shot's path.
    const std::vector<Vector3> second = Shoot({760, 20});
    ASSERT_TRUE(trail->isShown());
    ExpectOnPath(second);
    EXPECT_GT(math::Distance(trail->points().back(), first.back()), 0.5f) << "the second shot's own path";
}

TEST_F(AimTrailTest, TheOpponentsArrowsNeverMakeATrail) {
    int opponentShots = 0;
    Subscription shots = scene.opponent().OnArcherShoot.Subscribe([&](ArrowControls*) { ++opponentShots; });
    ASSERT_TRUE(scene.RunUntil([&] { return opponentShots >= 2; }, 40.0f)) << "Wilbur shoots";
    EXPECT_FALSE(trail->isShown());
    EXPECT_TRUE(trail->points().empty());
    EXPECT_FALSE(trail->isRecording());

    Shoot({900, 0});
    ASSERT_TRUE(trail->isShown());
    const std::vector<Vector3> kept = trail->points();
    const int seen = opponentShots;
    ASSERT_TRUE(scene.RunUntil([&] { return opponentShots > seen + 1; }, 40.0f));
    scene.Seconds(3.0f);  // his arrows land and are watched
    EXPECT_TRUE(trail->isShown());
    EXPECT_EQ(trail->points(), kept) << "the player's trail is untouched by his shots";
}

TEST_F(AimTrailTest, TheSettingSwitchesTheTrailOffAndIsSaved) {
    Shoot({900, 0});
    ASSERT_TRUE(trail->isShown());
    // The settings menu's switch writes the setting by name, then tells everyone.
    ASSERT_TRUE(scene.config().SetBoolSetting("aimTrail", false));
    scene.config().SendOnConfigurationChangedEvent();
    EXPECT_FALSE(trail->isShown());
    auto saved = SaveFile::Read(scene.config().saveGamePath(), "a test password, not the game's");
    ASSERT_TRUE(saved) << saved.error();
    EXPECT_EQ(saved->Get<bool>("aimTrail").value(), false);
    // Off, a shot leaves no trail...
    Shoot({760, 20});
    EXPECT_FALSE(trail->isShown());
    // ...and switched on again, that shot's path shows.
    scene.config().SetBoolSetting("aimTrail", true);
    scene.config().SendOnConfigurationChangedEvent();
    EXPECT_TRUE(trail->isShown());
    EXPECT_GE(trail->points().size(), 5u);
}

}  // namespace
}  // namespace fw::test
