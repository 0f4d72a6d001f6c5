// Switching the player's view on and off at a shooting position, and the archers standing there.
#include <gtest/gtest.h>

#include "BowScene.h"
#include "core/Layers.h"
#include "targets/MiscUtilities.h"

namespace fw::test {
namespace {

// StandAtPosition fills position, positionObject, player and view. The activation test fills them
// by hand instead, to see the state before the controls are switched on.
class ViewControlsTest : public BowScene {};

TEST_F(ViewControlsTest, TheFirstLevelAndTheTutorialStartLookingTwentyDegreesDown) {
    struct Case {
        core::Level level;
        float pitch;
    };
    for (const Case c : {Case{core::Level::Wilbur, 20}, Case{core::Level::Tutorial, 20}, Case{core::Level::Albert, 0}}) {
        StandAtPosition(true, c.level);
        // Normalizing keeps a view that settles slightly above level near 0 rather than near 360,
        // where the tolerance would fail.
        const float x = targets::MiscUtilities::NormalizeDegAngle(view->cameraObject->transform().localEulerAngles().x);
        EXPECT_NEAR(x, c.pitch, 0.5f) << core::LevelName(c.level);  // within the tilt filter's settling
        position->ExitPlayerPerspective();
        // Removes this level's position and steps a frame, so the next case does not start with
        // two positions in the scene.
        engine.Destroy(positionObject);
        Frames(1);
    }
}

TEST_F(ViewControlsTest, ActivatingBorrowsTheBowAndDeactivatingGivesItBackWithItsScale) {
    levels->level = core::Level::Bjorn;
    positionObject = engine.Instantiate(game::kPlayerPositionTemplate, Vector3(0, 1.5f, 0), math::kIdentity);
    position = positionObject->GetComponent<shooting::ArcherPosition>();
    player = shooting::ArcherPlayer::instance();
    GameObject* bowObject = player->bowGO.get();
    // A scale other than 1 is needed here: activating sets the bow to 1, and only a different
    // starting value can show that deactivating puts the old one back.
    bowObject->transform().SetLocalScale(Vector3(0.8f));
    Frames(1);
    // The archer stands 1.4 below its position; its bow is put away.
    EXPECT_NEAR(player->transform().position().y, 0.1f, 1e-5f);
    EXPECT_FALSE(bowObject->activeSelf());
    EXPECT_FALSE(position->viewControls->cameraObject->activeSelf());

    position->ActivatePlayerControls();
    view = position->viewControls.get();
    EXPECT_TRUE(view->isActive);
    EXPECT_EQ(bowObject->transform().parent(), &view->transform());
    EXPECT_EQ(bowObject->transform().localScale(), Vector3(1.0f));
    EXPECT_TRUE(bowObject->activeSelf());
    EXPECT_EQ(bowObject->layer(), int(core::Layers::Layer::PlayerBow));
    EXPECT_TRUE(player->bowControls()->isActive());

    // Capturing starts before the regular exit, so the same log proves that the exit raises no
    // error and that the second deactivation raises exactly one.
    LogCapture capture;
    position->ExitPlayerPerspective();
    EXPECT_FALSE(view->isActive);
    EXPECT_EQ(bowObject->transform().parent(), &player->transform());
    EXPECT_EQ(bowObject->transform().localScale(), Vector3(0.8f));
    EXPECT_FALSE(bowObject->activeSelf());
    EXPECT_EQ(player->loadedArrowControls.get(), nullptr);  // the arrow on the bow went with it
    EXPECT_EQ(capture.Count(LogLevel::Error, "not active"), 0);
    // Deactivating twice is reported but changes nothing: view and bow both stay inactive.
    view->DeactivatePlayerControl();
    EXPECT_EQ(capture.Count(LogLevel::Error, "BowControls.Deactivate called when not active"), 1);
    EXPECT_FALSE(view->isActive);
    EXPECT_FALSE(player->bowControls()->isActive());
}

TEST_F(ViewControlsTest, ARestoreOutsideThePlayersViewRunsItsCallbackAtOnce) {
    StandAtPosition();
    int centred = 0, restored = 0;
    position->CenterViewForMenu([&] { ++centred; });
    Frames(60);
    EXPECT_EQ(centred, 1);
    EXPECT_TRUE(position->isViewCentered);
    // No frame is stepped before the count is read, so the callback has to run inside the call.
    position->CenterViewForMenu([&] { ++centred; });  // already centred: at once
    EXPECT_EQ(centred, 2);
    position->RestoreViewAfterMenu([&] { ++restored; });
    Frames(60);
    EXPECT_EQ(restored, 1);
    position->ExitPlayerPerspective();
    position->RestoreViewAfterMenu([&] { ++restored; });
    // The view has been left, so there is nothing to turn back; a callback waiting for later
    // frames would leave the count at 1.
    EXPECT_EQ(restored, 2);
}

TEST_F(ViewControlsTest, ASecondShotBeforeTheFirstArrowStoppedBeingWatchedLeavesTheFirstUnheard) {
    auto* archer = StandingArcher();
    Box("Hillside", {0, 0, 30}, {200, 60, 1}, "Terrain");
    auto* target = Target("Goat", {0, 1.5f, 10});
    // Long enough that the first arrow is still being watched when the second is shot.
    target->watchTime = 100.0f;
    int stops = 0;
    Subscription s = archer->OnStopWatchingArrow.Subscribe([&] { ++stops; });
    shooting::ArrowControls* first = ShootFrom(archer, {0, 1.5f, 0}, {0, 0, 1}, 80.0f);
    Frames(10);
    ASSERT_EQ(first->State(), shooting::ArrowControls::EState::Stuck);
    // At x = 5 the arrow passes the board, which reaches from −1 to 1, and flies on to the
    // hillside.
    shooting::ArrowControls* second = ShootFrom(archer, {5, 1.5f, 0}, {0, 0, 1}, 80.0f);
    EXPECT_EQ(archer->shotArrowControls.get(), second);
    // Ends the first arrow while the archer already follows the second, so its going must not
    // count as a stop.
    engine.Destroy(&first->gameObject());
    Frames(1);
    EXPECT_EQ(stops, 0);
    // The hillside's face is 29.5 units away, about 0.37 seconds at speed 80, which leaves most of
    // the 80 frames for watching the impact.
    Frames(80);  // the second one lands in the hillside and goes
    EXPECT_EQ(stops, 1);
}

}  // namespace
}  // namespace fw::test
