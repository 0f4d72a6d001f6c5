// The chase camera: following, its zoom and shake, watching the impact, and going back to its pool.
#include <gtest/gtest.h>

#include "ShootingScene.h"
#include "platform/render/Camera.h"
#include "shooting/ArrowFollowCamera.h"

namespace fw::test {
namespace {

using shooting::ArrowControls;
using shooting::ArrowFollowCamera;
using State = shooting::ArrowFollowCamera::State;

class ArrowFollowCameraTest : public ShootingScene {
protected:
    targets::ObjectPool* pool() { return engine.Find("ArrowFollowCameraPool")->GetComponent<targets::ObjectPool>(); }
};

TEST_F(ArrowFollowCameraTest, TheFlightShakeGrowsWithTheWind) {
    // Between no wind and full wind the first factor falls while the other two rise, so both ends
    // are pinned for each of them.
    const Vector3 calm = ArrowFollowCamera::FlightShakeFactors(0.0f);
    EXPECT_FLOAT_EQ(calm.x, 3.99f);
    EXPECT_FLOAT_EQ(calm.y, 0.0048f);
    EXPECT_FLOAT_EQ(calm.z, 1.1f);
    const Vector3 storm = ArrowFollowCamera::FlightShakeFactors(1.0f);
    EXPECT_FLOAT_EQ(storm.x, 1.13f);
    EXPECT_FLOAT_EQ(storm.y, 0.022f);
    EXPECT_FLOAT_EQ(storm.z, 3.18f);
}

TEST_F(ArrowFollowCameraTest, TheViewWidensToSeventyFiveInASecondAndComesBackToSixtyInTheNext) {
    auto* archer = StandingArcher();
    archer->isPlayer = true;  // full screen, the main camera
    // The last argument gives the arrow its chase camera. The shot starts at height 30 and climbs,
    // and after two seconds it is still near height 24, so no landing disturbs the zoom.
    ArrowControls* arrow = ShootFrom(archer, {0, 30, 0}, {0, 1, 3}, 30.0f, true);
    ArrowFollowCamera* chase = arrow->arrowFollowCamera.get();
    ASSERT_NE(chase, nullptr);
    EXPECT_EQ(chase->state(), State::Following);
    EXPECT_FLOAT_EQ(chase->fov(), 60.0f);
    EXPECT_EQ(core::CameraManager::Instance()->MainCamera(), chase->camera());
    EXPECT_EQ(chase->camera()->gameObject().tag(), "MainCamera");
    EXPECT_EQ(chase->camera()->targetTexture, nullptr);
    // Sixty frames are one second, the turning point of the zoom. The tolerance of half a degree
    // covers a peak that falls slightly beside a frame.
    Frames(60);
    EXPECT_NEAR(chase->fov(), 75.0f, 0.5f);
    Frames(60);
    EXPECT_NEAR(chase->fov(), 60.0f, 0.5f);
}

TEST_F(ArrowFollowCameraTest, AHitInTheFirstSecondStopsTheZoomWhereItIs) {
    auto* archer = StandingArcher();
    archer->isPlayer = true;
    // At speed 40 the board twelve units away is struck after about 0.3 seconds, while the view is
    // still widening.
    Target("Boar", {0, 1.5f, 12});
    ArrowControls* arrow = ShootFrom(archer, {0, 1.5f, 0}, {0, 0, 1}, 40.0f, true);
    ArrowFollowCamera* chase = arrow->arrowFollowCamera.get();
    ASSERT_TRUE(FramesUntil(60, [&] { return arrow->State() == ArrowControls::EState::Stuck; }));
    const float atHit = chase->fov();
    EXPECT_GT(atHit, 60.0f);
    EXPECT_LT(atHit, 75.0f);
    EXPECT_EQ(chase->state(), State::WatchingMovingTarget);
    Frames(30);
    // Half a second later the view must be exactly as it was at the hit: it neither finishes
    // widening nor starts back to 60.
    EXPECT_FLOAT_EQ(chase->fov(), atHit);
    EXPECT_FLOAT_EQ(chase->camera()->nearClipPlane, 0.01f);
}

TEST_F(ArrowFollowCameraTest, TheOpponentsCameraLagsAtFirstWhileThePlayersSnapsOn) {
    auto* player = StandingArcher("Player");
    player->isPlayer = true;
    auto* opponent = StandingArcher("Opponent");
    ArrowControls* mine = ShootFrom(player, {0, 30, 0}, {0, 0, 1}, 40.0f, true);
    // Both arrows start in the same frame with equal speed, height and direction, twenty units
    // apart, so a difference in lag can come only from whose arrow it is.
    ArrowControls* theirs = ShootFrom(opponent, {20, 30, 0}, {0, 0, 1}, 40.0f, true);
    // The opponent's is drawn into the shared picture for the bar, with the listener off.
    EXPECT_EQ(theirs->arrowFollowCamera->camera()->targetTexture, ArrowFollowCamera::SharedRenderTexture());
    EXPECT_EQ(theirs->arrowFollowCamera->camera()->gameObject().tag(), "Untagged");
    // Six frames are a tenth of a second, in which the arrows fly about four units. The check has
    // to come this early, while the opponent's camera is still behind.
    Frames(6);
    auto lag = [](ArrowControls* a) {
        return math::Distance(a->arrowFollowCamera->transform().position(), a->transform().position());
    };
    EXPECT_LT(lag(mine), 0.5f);
    EXPECT_GT(lag(theirs), lag(mine) + 0.5f);
}

TEST_F(ArrowFollowCameraTest, AGroundHitIsWatchedBrieflyAndTheCameraGoesBackToItsPool) {
    auto* archer = StandingArcher();
    Box("Ground", {0, -0.5f, 10}, {40, 1, 40}, "Terrain");
    targets::ObjectPool* cameras = pool();
    const int waiting = cameras->availableCount();
    ArrowControls* arrow = ShootFrom(archer, {0, 1.5f, 0}, {0, -1, 3}, 30.0f, true);
    // The camera outlives the arrow that it follows. Its own Ref is taken now because the arrow
    // can't be asked for it at the end.
    Ref<ArrowFollowCamera> chase = arrow->arrowFollowCamera;
    EXPECT_EQ(cameras->availableCount(), waiting - 1);
    ASSERT_TRUE(FramesUntil(60, [&] { return chase->state() == State::WatchingGround; }));
    Ref<ArrowControls> ref(arrow);
    ASSERT_TRUE(FramesUntil(60, [&] { return !ref; }));
    EXPECT_EQ(chase->state(), State::Inactive);
    EXPECT_FALSE(chase->gameObject().activeSelf());
    EXPECT_EQ(cameras->availableCount(), waiting);
    // The next arrow may be given this same camera, so the view has to be back at its starting
    // width when it returns to the pool.
    EXPECT_FLOAT_EQ(chase->fov(), 60.0f);
}

TEST_F(ArrowFollowCameraTest, EventsOfAnotherArrowAreIgnored) {
    auto* archer = StandingArcher();
    ArrowControls* followed = ShootFrom(archer, {0, 30, 0}, {0, 0, 1}, 30.0f, true);
    ArrowFollowCamera* chase = followed->arrowFollowCamera.get();
    ArrowControls* other = ShootFrom(archer, {10, 30, 0}, {0, 0, 1}, 30.0f);
    // An event that names another arrow as its sender changes nothing, even the end of a watch.
    followed->OnArrowEvent.Raise(other, shooting::ArrowEvent(shooting::ArrowEvent::EType::HitScenery));
    followed->OnArrowEvent.Raise(other, shooting::ArrowEvent(shooting::ArrowEvent::EType::StopWatching));
    EXPECT_EQ(chase->state(), State::Following);
    // The same event with the right sender ends the watch, which proves that the camera was
    // listening and that the sender made the difference.
    followed->OnArrowEvent.Raise(followed, shooting::ArrowEvent(shooting::ArrowEvent::EType::StopWatching));
    EXPECT_EQ(chase->state(), State::Inactive);
}

}  // namespace
}  // namespace fw::test
