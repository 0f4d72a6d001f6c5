// The bow's finger roles, zoom, shot test and edge scrolling, played with scripted touches.
#include <gtest/gtest.h>

#include "BowScene.h"
#include "platform/Animation.h"
#include "core/Layers.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "shooting/BowEndData.h"

namespace fw::test {
namespace {

using shooting::BowControls;

class BowControlsTest : public BowScene {};

TEST_F(BowControlsTest, WithTiltControlOneFingerHoldsTheBowASecondDrawsAndTheUpperFingerAlwaysHoldsTheBow) {
    StandAtPosition(true);
    EXPECT_TRUE(bow->isHidden());
    script->FingerDown(0, kBowFinger);
    Frames(1);
    EXPECT_EQ(bow->bowTouchId(), 0);
    EXPECT_FALSE(bow->isHidden());
    EXPECT_FALSE(ingameMenu->gameObject().activeSelf());  // the bar steps aside while the bow is out
    Frames(15);
    EXPECT_FLOAT_EQ(bow->fov(), BowControls::kMidFOV);
    script->FingerDown(1, {700, 500});  // above the bow finger: it takes the bow
    Frames(1);
    EXPECT_EQ(bow->bowTouchId(), 1);
    EXPECT_EQ(bow->arrowTouchId(), 0);
    EXPECT_FLOAT_EQ(bow->bowTouchPoint.y, 500.0f);
    Frames(15);
    EXPECT_FLOAT_EQ(bow->fov(), BowControls::kNearFOV);
    EXPECT_FLOAT_EQ(sceneryCamera->fieldOfView, BowControls::kNearFOV);
}

TEST_F(BowControlsTest, WithFingerControlOneFingerDragsTheViewAndASecondMakesItTheBowFinger) {
    StandAtPosition(false);
    script->FingerDown(0, kBowFinger);
    Frames(1);
    EXPECT_EQ(bow->dragTouchId(), 0);
    EXPECT_EQ(bow->bowTouchId(), -1);
    EXPECT_TRUE(bow->isHidden());
    // Dragging turns the view.
    const float yaw = look->horizontalRotation()->rotationX;
    script->FingerMove(0, kBowFinger + Vector2(120, 0));
    Frames(3);
    EXPECT_NE(look->horizontalRotation()->rotationX, yaw);
    script->FingerMove(0, kBowFinger);
    Frames(1);
    script->FingerDown(1, kDrawStart);
    Frames(1);
    EXPECT_EQ(bow->bowTouchId(), 0);
    EXPECT_EQ(bow->arrowTouchId(), 1);
    EXPECT_EQ(bow->dragTouchId(), -1);
    EXPECT_FALSE(bow->isHidden());
    // After a shot the remaining finger drags the view again and the bow is put away.
    Box("Hillside", {0, 20, 30}, {200, 60, 1}, "Terrain");
    script->FingerMove(1, kFullDraw);
    Frames(3);
    ASSERT_TRUE(bow->IsValidShootingPosition());
    script->FingerUp(1);
    Frames(1);
    EXPECT_NE(player->shotArrowControls.get(), nullptr);
    EXPECT_EQ(bow->dragTouchId(), 0);
    EXPECT_EQ(bow->bowTouchId(), -1);
    EXPECT_TRUE(bow->isHidden());
}

TEST_F(BowControlsTest, AThirdFingerAboveBothCancelsTheDrawAndOneBelowDoesNothing) {
    StandAtPosition(true);
    Draw();
    script->FingerDown(2, {800, 50});  // below the bow finger
    Frames(1);
    EXPECT_EQ(bow->bowTouchId(), 0);
    EXPECT_EQ(bow->arrowTouchId(), 1);
    script->FingerUp(2);
    Frames(1);
    script->FingerDown(3, {500, 530});  // above both
    Frames(1);
    EXPECT_EQ(bow->bowTouchId(), -1);
    EXPECT_EQ(bow->arrowTouchId(), -1);
    EXPECT_TRUE(bow->isHidden());
    EXPECT_TRUE(ingameMenu->gameObject().activeSelf());  // and comes back when it is put away
    // Lifting the cancelled fingers shoots nothing.
    script->FingerUp(0);
    script->FingerUp(1);
    Frames(2);
    EXPECT_EQ(player->shotArrowControls.get(), nullptr);
}

TEST_F(BowControlsTest, ReleasingAShortDrawShootsNothing) {
    struct Case {
        bool tilt;
        bool bowKept;  // with tilt control the bow stays in hand; with finger control it is put away
    };
    for (const Case c : {Case{true, true}, Case{false, false}}) {
        SCOPED_TRACE(c.tilt ? "tilt control" : "finger control");
        StandAtPosition(c.tilt);
        Draw(kShortDraw);
        EXPECT_GT(bow->extension(), 0.0f);
        EXPECT_LE(bow->extension(), BowControls::kMinExtensionForShot);
        EXPECT_FALSE(bow->IsValidShootingPosition());
        script->FingerUp(1);
        Frames(15);
        EXPECT_EQ(player->shotArrowControls.get(), nullptr);
        EXPECT_EQ(bow->arrowTouchId(), -1);
        EXPECT_EQ(bow->bowTouchId() == 0, c.bowKept);
        EXPECT_EQ(bow->dragTouchId() == 0, !c.bowKept);
        EXPECT_FLOAT_EQ(bow->fov(), c.bowKept ? BowControls::kMidFOV : BowControls::kWideFOV);
        script->FingerUp(0);
        Frames(2);
        engine.Destroy(positionObject);
        Frames(1);
    }
}

TEST_F(BowControlsTest, ATouchOnTheMenuBarNeverEquipsTheBow) {
    StandAtPosition(true);
    // The bar's own camera, far below the range, and one of its boards where that camera
    // sees the touch (the pause button would pause the stage; the bar's own tests press it).
    GameObject* camera = engine.CreateGameObject("Camera", &engine.CreateGameObject("CameraPivot")->transform());
    camera->transform().SetPosition({0, -200, 0});
    ingameMenu->menuCamera = camera->AddComponent<Camera>();
    const Ray ray = ingameMenu->menuCamera->ScreenPointToRay({930, 510, 0});
    GameObject* board = engine.CreateGameObject("PlayerScoreBoard");
    board->SetLayer(int(core::Layers::Layer::Menu));
    board->transform().SetPosition(ray.origin + ray.direction * 5.0f);
    board->AddComponent<BoxCollider>()->SetSize({1, 1, 0.2f});
    ingameMenu->gameObject().SetActive(true);
    script->FingerDown(0, {930, 510});
    Frames(2);
    EXPECT_EQ(bow->bowTouchId(), -1);
    EXPECT_TRUE(bow->isHidden());
    script->FingerDown(1, kBowFinger);  // a second finger is a first bow finger, not a draw
    Frames(1);
    EXPECT_EQ(bow->bowTouchId(), 1);
    EXPECT_EQ(bow->arrowTouchId(), -1);
}

TEST_F(BowControlsTest, WithoutZoomTheViewStaysWide) {
    gui->useFOVChange = false;
    StandAtPosition(true);
    Draw();
    Frames(15);
    EXPECT_FLOAT_EQ(bow->fov(), BowControls::kWideFOV);
    EXPECT_FLOAT_EQ(sceneryCamera->fieldOfView, 60.0f);
}

TEST_F(BowControlsTest, FrozenControlsDropTheFingersAndIgnoreNewOnes) {
    StandAtPosition(true);
    Draw();
    gui->FreezeControls();
    EXPECT_EQ(bow->bowTouchId(), -1);
    EXPECT_EQ(bow->arrowTouchId(), -1);
    EXPECT_FALSE(look->enabled());
    script->FingerDown(2, kBowFinger);
    Frames(1);
    EXPECT_EQ(bow->bowTouchId(), -1);
    gui->UnfreezeControls();
    EXPECT_TRUE(look->enabled());
}

TEST_F(BowControlsTest, TheLaunchSpeedGrowsWithTheSixthPowerOfTheDraw) {
    EXPECT_NEAR(BowControls::LaunchSpeed(49000, 0.29f), 29.0f, 0.3f);
    EXPECT_NEAR(BowControls::LaunchSpeed(49000, 0.4f), 200.7f, 0.1f);
    EXPECT_NEAR(BowControls::LaunchSpeed(77600, 0.35f), 77600 * std::pow(0.35f, 6.0f), 1e-3f);
    EXPECT_EQ(BowControls::LaunchSpeed(63000, 0.0f), 0.0f);
}

TEST_F(BowControlsTest, HoldingTheBowAtTheScreenEdgesScrollsTheView) {
    struct Case {
        Vector2 point;
        bool rightHanded;
        Vector2 expected;
    };
    const float W = 640, H = 1136;
    const Case cases[] = {
        {{320, 0}, true, {0, 14}},          // the bottom edge
        {{320, 130}, true, {0, 7}},         // halfway up the bottom zone
        {{320, 261}, true, {0, 0}},         // just above it
        {{320, 1136}, true, {0, -14}},      // the top edge
        {{0, 600}, true, {14, 0}},          // the left edge
        {{42.5f, 600}, true, {7, 0}},       // halfway into the narrow left zone of a right-handed player
        {{42.5f, 600}, false, {9.24f, 0}},  // the left-handed player's left zone is the wide one
        {{640, 600}, true, {-14, 0}},       // the right edge
        {{400, 600}, true, {0, 0}},         // the middle
    };
    for (const Case& c : cases) {
        const Vector2 d = BowControls::EdgeScroll(c.point, W, H, c.rightHanded);
        EXPECT_NEAR(d.x, c.expected.x, 1e-2f) << c.point.x << "," << c.point.y;
        EXPECT_NEAR(d.y, c.expected.y, 1e-2f) << c.point.x << "," << c.point.y;
    }
}

TEST_F(BowControlsTest, AtTheBottomEdgeFingerControlHandsTheLookControlItsFullScroll) {
    StandAtPosition(false);
    script->FingerDown(0, {480, 0});  // drags the view
    Frames(1);
    script->FingerDown(1, {700, 0});  // takes the first finger as the bow finger, at the very bottom
    Frames(1);
    ASSERT_EQ(bow->bowTouchId(), 0);
    ASSERT_EQ(bow->arrowTouchId(), 1);
    // (0, 14) per frame time times -1.6 is (0, -22.4·dt); the look control's filter takes half of it
    // after the drag was reset.
    EXPECT_NEAR(look->rollingDrag.x, 0.0f, 1e-6f);
    EXPECT_NEAR(look->rollingDrag.y, 0.5f * -22.4f * kFrame, 1e-5f);
}

TEST_F(BowControlsTest, AtRestTheArrowLiesOnTheStringBehindTheGripAndTheBowIsUnbent) {
    StandAtPosition(true);
    script->FingerDown(0, kBowFinger);
    Frames(2);
    EXPECT_FLOAT_EQ(bow->extension(), 0.0f);
    Transform* arrow = player->loadedArrowTransform();
    ASSERT_NE(arrow, nullptr);
    auto* end = bow->bowEndData.get();
    const Vector3 left = end->LeftEnd(), right = end->RightEnd();
    // On the string line...
    const Vector3 onString = left + math::Project(arrow->position() - left, right - left);
    EXPECT_LT(math::Distance(onString, arrow->position()), 1e-3f);
    // ...straight behind the grip as seen from the camera, pointing at it.
    const Vector3 eye = sceneryCamera->transform().position();
    EXPECT_LT(math::Angle(bow->bowMiddle - eye, arrow->position() - eye), 12.0f);
    EXPECT_LT(math::Angle(arrow->forward(), bow->bowMiddle - arrow->position()), 0.1f);
    Transform* limb = end->activeModel->transform().Find("UpperLimb");
    EXPECT_LT(math::Angle(limb->localRotation(), math::kIdentity), 1e-3f);
    // The grip floats up and towards the bow hand from the finger.
    EXPECT_NEAR(bow->bowModifiedPoint.x - kBowFinger.x, 124.8f * 960 / 720, 0.5f);
    EXPECT_NEAR(bow->bowModifiedPoint.y - kBowFinger.y, 110.4f * 960 / 720, 0.5f);
}

TEST_F(BowControlsTest, DrawingBendsTheBowByThreeQuartersOfTheDrawAndStringsItThroughTheArrow) {
    StandAtPosition(true);
    Draw();
    const float e = bow->extension();
    Transform* limb = bow->bowEndData->activeModel->transform().Find("UpperLimb");
    EXPECT_NEAR(math::Angle(limb->localRotation(), math::kIdentity), 24.0f * std::min(0.99f, 0.75f * e), 0.05f);
    auto* line = bow->stringRenderer.get();
    EXPECT_LT(math::Distance(line->GetPosition(1), player->loadedArrowTransform()->position()), 1e-5f);
    // The longer the draw, the slower the tilt aim.
    EXPECT_NEAR(look->slowDownFactor, math::Clamp((0.42f - e) * 10.0f, 0.2f, 1.0f), 1e-4f);
}

TEST_F(BowControlsTest, SwitchingHandednessSwapsTheBowModelAndMirrorsTheGrip) {
    StandAtPosition(true);
    auto& config = core::ConfigurationManager::Instance();
    config.SetIsRightHanded(false);
    config.SendOnConfigurationChangedEvent();
    GameObject* bowObject = player->bowGO.get();
    EXPECT_FALSE(bowObject->transform().Find("Bow")->gameObject().activeSelf());
    EXPECT_TRUE(bowObject->transform().Find("BowLeft")->gameObject().activeSelf());
    EXPECT_EQ(bow->bowEndData->activeModel.get(), &bowObject->transform().Find("BowLeft")->gameObject());
    script->FingerDown(0, kBowFinger);
    Frames(2);
    EXPECT_NEAR(bow->bowModifiedPoint.x - kBowFinger.x, -124.8f * 960 / 720, 0.5f);
    EXPECT_NEAR(bow->bowModifiedPoint.y - kBowFinger.y, 110.4f * 960 / 720, 0.5f);
    // The cant leans the other way.
    EXPECT_GT(math::Dot(bow->bowNormal, sceneryCamera->transform().right()), 0.3f);
}

}  // namespace
}  // namespace fw::test

namespace fw::test {
namespace {

class DesktopBowTest : public BowScene {
protected:
    void SetUp() override { gui->useEditorControls = true; }
};

TEST_F(DesktopBowTest, AClickOnABoardShootsAtItWithoutDrawing) {
    StandAtPosition(true);
    auto* target = Target("Deer", {0, 1.5f, 15});
    Box("Hillside", {0, 0, 40}, {200, 60, 1}, "Terrain");
    script->MoveMouse({480, 270});
    script->PressMouse(MouseButton::Left);
    Frames(2);
    EXPECT_EQ(bow->bowTouchId(), 0);
    EXPECT_EQ(bow->arrowTouchId(), 1);
    EXPECT_TRUE(bow->isEditorTargetShot);
    EXPECT_NEAR(bow->editorTargetHitpoint.z, 15.0f - 0.01f, 0.05f);
    shooting::ArrowControls* arrow = player->loadedArrowControls.get();
    script->ReleaseMouse(MouseButton::Left);
    Frames(1);
    ASSERT_EQ(player->shotArrowControls.get(), arrow);
    EXPECT_NEAR(math::Magnitude(arrow->startVelocity), BowControls::kAutoShootBowspeed, 1e-3f);
    ASSERT_TRUE(FramesUntil(120, [&] { return target->hits > 0; }));
}

TEST_F(DesktopBowTest, DraggingTheMouseDrawsAndEveryReleaseShoots) {
    StandAtPosition(true);
    Box("Hillside", {0, 20, 30}, {200, 60, 1}, "Terrain");
    script->MoveMouse({480, 300});
    script->PressMouse(MouseButton::Left);
    Frames(2);
    script->MoveMouse({490, 290});  // a short pull: no valid draw, but the mouse was dragged
    Frames(3);
    EXPECT_TRUE(bow->hasMouseBeenDragged);
    EXPECT_FALSE(bow->IsValidShootingPosition());
    shooting::ArrowControls* arrow = player->loadedArrowControls.get();
    script->ReleaseMouse(MouseButton::Left);
    Frames(1);
    EXPECT_EQ(player->shotArrowControls.get(), arrow);
    EXPECT_EQ(bow->bowTouchId(), -1);
}

TEST_F(DesktopBowTest, TheRightButtonPutsTheBowAway) {
    StandAtPosition(true);
    script->MoveMouse({480, 300});
    script->PressMouse(MouseButton::Left);
    Frames(2);
    script->PressMouse(MouseButton::Right);
    Frames(1);
    EXPECT_EQ(bow->bowTouchId(), -1);
    EXPECT_TRUE(bow->isHidden());
    script->ReleaseMouse(MouseButton::Left);
    Frames(1);
    EXPECT_EQ(player->shotArrowControls.get(), nullptr);
}

}  // namespace
}  // namespace fw::test
