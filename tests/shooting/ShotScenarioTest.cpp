// One whole shot from two fingers: hold, draw, release, the chase camera, the impact, the way back.
#include <gtest/gtest.h>

#include "BowScene.h"
#include "shooting/ArrowFollowCamera.h"

namespace fw::test {
namespace {

using shooting::ArrowControls;

class ShotScenarioTest : public BowScene {};

TEST_F(ShotScenarioTest, TwoFingersDrawAndReleaseAndTheViewComesBackAfterTheArrowLands) {
    StandAtPosition();
    Box("Ground", {0, -0.5f, 40}, {200, 1, 200}, "Terrain");
    Box("Hillside", {0, 20, 30}, {200, 60, 1}, "Terrain");
    const Vector3 cameraLocal = sceneryCamera->transform().localPosition();
    const Quaternion cameraLocalRotation = sceneryCamera->transform().localRotation();

    Draw();
    ASSERT_EQ(bow->bowTouchId(), 0);
    ASSERT_EQ(bow->arrowTouchId(), 1);
    EXPECT_FALSE(bow->isHidden());
    EXPECT_TRUE(bow->IsValidShootingPosition());
    EXPECT_GT(bow->extension(), shooting::BowControls::kMinExtensionForShot);
    const float draw = bow->extension();
    ArrowControls* loaded = player->loadedArrowControls.get();
    ASSERT_NE(loaded, nullptr);
    EXPECT_FALSE(loaded->isHidden);

    ArrowControls* shotSeen = nullptr;
    Subscription shot = player->OnArcherShoot.Subscribe([&](ArrowControls* a) { shotSeen = a; });
    int returned = 0;
    Subscription back = player->OnArcherArrowCameraReturned.Subscribe([&] { ++returned; });
    ArrowEventLog log;

    // Both fingers lift together: the shot, and the zoom (with its pitch) goes all the way back.
    script->FingerUp(1);
    script->FingerUp(0);
    Frames(1);
    ASSERT_EQ(shotSeen, loaded);
    log.Watch(loaded);
    // The launch speed is the bow's strength times the draw to the sixth power.
    EXPECT_NEAR(math::Magnitude(loaded->startVelocity), 63000.0f * std::pow(draw, 6.0f), 1e-2f);
    EXPECT_EQ(loaded->State(), ArrowControls::EState::Flying);
    EXPECT_FALSE(look->IsStartingPosition());
    EXPECT_FALSE(sceneryCamera->enabled());
    ASSERT_TRUE(loaded->arrowFollowCamera);
    EXPECT_EQ(core::CameraManager::Instance()->MainCamera(), loaded->arrowFollowCamera->camera());
    EXPECT_NE(player->loadedArrowControls.get(), nullptr);  // the next arrow is loaded at once
    EXPECT_NE(player->loadedArrowControls.get(), loaded);

    Ref<ArrowControls> flying(loaded);
    EXPECT_GT(loaded->startVelocity.z, 0.0f) << math::ToString(loaded->startVelocity);
    Ref<shooting::ArrowFollowCamera> chase = loaded->arrowFollowCamera;
    ASSERT_TRUE(FramesUntil(300, [&] { return !flying || loaded->State() == ArrowControls::EState::Stuck; }));
    ASSERT_TRUE(flying);
    ASSERT_FALSE(log.events.empty());
    EXPECT_EQ(log.events.front(), shooting::ArrowEvent::EType::HitScenery);
    EXPECT_EQ(chase->state(), shooting::ArrowFollowCamera::State::WatchingGround);
    ASSERT_TRUE(FramesUntil(120, [&] { return returned > 0; }));
    EXPECT_FALSE(flying);  // an arrow in the ground goes once watched
    EXPECT_EQ(returned, 1);
    EXPECT_TRUE(look->IsStartingPosition());
    EXPECT_TRUE(sceneryCamera->enabled());
    EXPECT_EQ(core::CameraManager::Instance()->MainCamera(), sceneryCamera);
    EXPECT_EQ(sceneryCamera->transform().parent(), &view->transform());
    EXPECT_LT(math::Distance(sceneryCamera->transform().localPosition(), cameraLocal), 1e-5f);
    Frames(15);  // the zoom back to the wide view, and its pitch
    EXPECT_LT(math::Angle(sceneryCamera->transform().localRotation(), cameraLocalRotation), 1e-2f);
    EXPECT_TRUE(bow->isHidden());
    EXPECT_EQ(bow->bowTouchId(), -1);
    EXPECT_FLOAT_EQ(bow->fov(), shooting::BowControls::kWideFOV);
}

TEST_F(ShotScenarioTest, KeepingTheBowFingerDownThroughTheFlightShowsTheBowAgainOnReturn) {
    StandAtPosition();
    Box("Hillside", {0, 20, 30}, {200, 60, 1}, "Terrain");
    Draw();
    int returned = 0;
    Subscription back = player->OnArcherArrowCameraReturned.Subscribe([&] { ++returned; });
    script->FingerUp(1);
    Frames(1);
    EXPECT_TRUE(bow->isHidden());
    EXPECT_EQ(bow->bowTouchId(), 0);
    ASSERT_TRUE(FramesUntil(400, [&] { return returned > 0; }));
    EXPECT_FALSE(bow->isHidden());
    EXPECT_EQ(bow->bowTouchId(), 0);
}

}  // namespace
}  // namespace fw::test
