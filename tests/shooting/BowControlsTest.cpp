// The bow's finger roles, zoom, shot test and edge scrolling, played with scripted touches.
#include <gtest/gtest.h>

#include "BowScene.h"
#include "platform/Animation.h"
#include "core/Layers.h"
#include "core/SoundSource.h"
#include "platform/audio/AudioListener.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "shooting/BowEndData.h"

namespace fw::test {
namespace {

using shooting::BowControls;

// The fixture adds nothing to BowScene. The pointers bow, look, view and sceneryCamera stay null
// until StandAtPosition has run, so a test calls that before it touches them; the LaunchSpeed and
// EdgeScroll tests use static functions alone and skip it.
class BowControlsTest : public BowScene {};

TEST_F(BowControlsTest, WithTiltControlOneFingerHoldsTheBowASecondDrawsAndTheUpperFingerAlwaysHoldsTheBow) {
    // The argument picks tilt control. StandAtPosition also lets 30 frames pass, so the touches
    // below meet a settled view.
    StandAtPosition(true);
    EXPECT_TRUE(bow->isHidden());
    script->FingerDown(0, kBowFinger);
    Frames(1);
    EXPECT_EQ(bow->bowTouchId(), 0);
    EXPECT_FALSE(bow->isHidden());
    EXPECT_FALSE(ingameMenu->gameObject().activeSelf());  // the bar steps aside while the bow is out
    // Fifteen frames are enough for the zoom to land on its end value, which is why the field of
    // view is compared as equal and not as merely close.
    Frames(15);
    EXPECT_FLOAT_EQ(bow->fov(), BowControls::kMidFOV);
    // Screen y grows upwards, so 500 is higher than the bow finger's 300. Finger 0 never lifts: it
    // changes from bow finger to string finger in the same frame.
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
    // With finger control a lone finger gets the drag role, and -1 stands for a role that no
    // finger holds.
    EXPECT_EQ(bow->dragTouchId(), 0);
    EXPECT_EQ(bow->bowTouchId(), -1);
    EXPECT_TRUE(bow->isHidden());
    // Dragging turns the view.
    const float yaw = look->horizontalRotation()->rotationX;
    script->FingerMove(0, kBowFinger + Vector2(120, 0));
    Frames(3);
    EXPECT_NE(look->horizontalRotation()->rotationX, yaw);
    // The finger goes back to where it started because kFullDraw is chosen to give a valid draw
    // against a bow finger at kBowFinger.
    script->FingerMove(0, kBowFinger);
    Frames(1);
    script->FingerDown(1, kDrawStart);
    Frames(1);
    // The finger that was dragging keeps its id and moves over to the bow role, so the drag role
    // has to be empty again afterwards.
    EXPECT_EQ(bow->bowTouchId(), 0);
    EXPECT_EQ(bow->arrowTouchId(), 1);
    EXPECT_EQ(bow->dragTouchId(), -1);
    EXPECT_FALSE(bow->isHidden());
    // After a shot the remaining finger drags the view again and the bow is put away.
    Box("Hillside", {0, 20, 30}, {200, 60, 1}, "Terrain");
    script->FingerMove(1, kFullDraw);
    Frames(3);
    // A release from an invalid draw shoots nothing, so the draw is proved valid first; otherwise
    // a failure below would not tell a bad draw from a bad release.
    ASSERT_TRUE(bow->IsValidShootingPosition());
    // Only the string finger lifts. Finger 0 stays down and has to turn from bow finger back into
    // drag finger within one frame.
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
    // Draw leaves the string finger at y 0 and the bow finger at y 300. A third finger at y 50 is
    // therefore above one of them but not both, and that must not cancel the draw.
    script->FingerDown(2, {800, 50});  // below the bow finger
    Frames(1);
    EXPECT_EQ(bow->bowTouchId(), 0);
    EXPECT_EQ(bow->arrowTouchId(), 1);
    script->FingerUp(2);
    Frames(1);
    // At y 530 this finger is higher than both others. Finger 2 was lifted first, so this is again
    // the third finger down.
    script->FingerDown(3, {500, 530});  // above both
    Frames(1);
    EXPECT_EQ(bow->bowTouchId(), -1);
    EXPECT_EQ(bow->arrowTouchId(), -1);
    EXPECT_TRUE(bow->isHidden());
    EXPECT_TRUE(ingameMenu->gameObject().activeSelf());  // and comes back when it is put away
    // Lifting the cancelled fingers shoots nothing.
    script->FingerUp(0);
    // Both ids are still down on the screen although their roles are gone, so their release
    // reaches the controls and must not be taken for a shot.
    script->FingerUp(1);
    Frames(2);
    EXPECT_EQ(player->shotArrowControls.get(), nullptr);
}

TEST_F(BowControlsTest, ReleasingAShortDrawShootsNothingAndTheStringSpringsBackWithTheDrawHeardUndone) {
    struct Case {
        bool tilt;
        bool bowKept;  // with tilt control the bow stays in hand; with finger control it is put away
    };
    // Both control schemes run through the same steps; they differ only in what becomes of finger
    // 0 and the bow once the string is at rest.
    for (const Case c : {Case{true, true}, Case{false, false}}) {
        SCOPED_TRACE(c.tilt ? "tilt control" : "finger control");
        StandAtPosition(c.tilt);
        // The string finger ends at (300, 300), just 50 pixels beside the bow finger, which gives
        // an extension above zero but not above the least a shot needs.
        Draw(kShortDraw);
        EXPECT_GT(bow->extension(), 0.0f);
        EXPECT_LE(bow->extension(), BowControls::kMinExtensionForShot);
        EXPECT_FALSE(bow->IsValidShootingPosition());
        Transform* arrow = player->loadedArrowTransform();
        const Transform& eye = sceneryCamera->transform();
        // The arrow is measured in the camera's own space. The zoom turns the view while the
        // string moves, and in world space that turn would be mixed into the arrow's travel.
        const Vector3 drawnAt = eye.InverseTransformPoint(arrow->position());
        script->FingerUp(1);
        // One frame only: the checks that follow need the string still moving, with the bow in
        // view under both schemes.
        Frames(1);
        // The player sees the string and the arrow on their way back and hears the draw undone.
        EXPECT_FALSE(bow->isHidden());
        ASSERT_NE(bow->undrawSound.get(), nullptr);
        EXPECT_TRUE(bow->undrawSound->IsPlaying());
        EXPECT_FALSE(bow->drawSound->IsPlaying());
        const Vector3 onTheWay = eye.InverseTransformPoint(arrow->position());
        // Point 1 of the string line is where the arrow sits, so the two must travel back
        // together.
        EXPECT_LT(math::Distance(bow->stringRenderer->GetPosition(1), arrow->position()), 1e-5f);
        // With the frame above this makes 15 since the release, by which time the string is at
        // rest and the zoom has reached its end value.
        Frames(14);
        const Vector3 rest = eye.InverseTransformPoint(arrow->position());
        EXPECT_EQ(bow->isHidden(), !c.bowKept) << "once at rest";
        // This guards the next check: if the drawn and resting places were nearly the same,
        // comparing fractions of the distance between them would prove nothing.
        ASSERT_GT(math::Distance(drawnAt, rest), 0.01f);
        // After one frame more than half of the way back must still be left, so a string that
        // snaps to rest at once fails here.
        EXPECT_GT(math::Distance(onTheWay, rest), 0.5f * math::Distance(drawnAt, rest)) << "not at rest at once";
        EXPECT_EQ(player->shotArrowControls.get(), nullptr);
        EXPECT_EQ(bow->arrowTouchId(), -1);
        EXPECT_EQ(bow->bowTouchId() == 0, c.bowKept);
        // Finger 0 is still down in both cases. It holds the bow under tilt control and drags the
        // view under finger control, so exactly one of the two roles has it.
        EXPECT_EQ(bow->dragTouchId() == 0, !c.bowKept);
        EXPECT_FLOAT_EQ(bow->fov(), c.bowKept ? BowControls::kMidFOV : BowControls::kWideFOV);
        script->FingerUp(0);
        Frames(2);
        // The position is destroyed so that the next case starts from a fresh one; StandAtPosition
        // instantiates a new position on every call and does not remove the last.
        engine.Destroy(positionObject);
        Frames(1);
    }
}

TEST_F(BowControlsTest, TheZoomLiftsTheViewAndADrawLetGoBringsItBackExactlyAtAnyPitchWithinTheLimits) {
    StandAtPosition(true);
    view->SetTiltControl(true, true, -50, 50, -20, 15);  // the levels' look limits
    shooting::MouseLookiPhone* pitch = look->verticalRotation();
    // The starts include both pitch limits, -20 and 15. There the zoom's lift must still be added
    // in full and taken away again, without the limit cutting off part of it.
    for (const float start : {-20.0f, -10.0f, 0.0f, 5.0f, 10.0f, 15.0f}) {
        SCOPED_TRACE(start);
        // The pitch is written directly and applied by hand with zero input, so the camera already
        // has it when the rotation is stored as the reference, with no frame in between.
        pitch->rotationY = start;
        pitch->SetInput(Vector2(0.0f));
        pitch->CustomUpdate();
        const Quaternion before = sceneryCamera->transform().localRotation();
        Draw(kShortDraw);
        Frames(15);
        ASSERT_FLOAT_EQ(bow->fov(), BowControls::kNearFOV);
        // 0.75 degrees up per degree of zoom, from 60 to 40, whatever the pitch.
        EXPECT_NEAR(math::Angle(sceneryCamera->transform().localRotation(), before), 15.0f, 1e-2f);
        // The angle between two rotations has no sign, so this compares how far each view
        // direction points upwards to show that the lift goes up and not down.
        EXPECT_GT(math::Dot(sceneryCamera->transform().forward(), Vector3(0, 1, 0)),
                  math::Dot(before * Vector3(0, 0, 1), Vector3(0, 1, 0)));
        script->FingerUp(1);
        script->FingerUp(0);
        // Both fingers are gone, so the zoom runs all the way from near to wide; 20 frames leave
        // room for that.
        Frames(20);
        ASSERT_FLOAT_EQ(bow->fov(), BowControls::kWideFOV);
        EXPECT_LT(math::Angle(sceneryCamera->transform().localRotation(), before), 1e-2f);
        // The stored pitch is checked besides the camera's rotation: a lift that leaked into
        // rotationY would add up from one draw to the next.
        EXPECT_NEAR(pitch->rotationY, start, 1e-3f);
    }
}

TEST_F(BowControlsTest, ThePlayersStuckArrowStaysInViewOnceTheViewIsBack) {
    StandAtPosition(true);
    // A wide board across the range, so that the full draw cannot miss it.
    GameObject* wall = engine.CreateGameObject("Wall");
    auto* target = wall->AddComponent<ScriptedTarget>();
    // The board is a child of the wall object that carries the ScriptedTarget, and its hit is
    // counted there.
    Box("Wall Board", {0, 1.5f, 12}, {60, 40, 0.1f}, "FruitTarget", &wall->transform());
    Draw();
    script->FingerUp(1);
    script->FingerUp(0);
    Frames(1);
    shooting::ArrowControls* arrow = player->shotArrowControls.get();
    ASSERT_NE(arrow, nullptr);
    // The reference is taken while the arrow is in flight and tested after the wait, so it shows
    // whether the arrow object still exists once the view is back.
    Ref<GameObject> stuck(&arrow->gameObject());
    // The wait needs both conditions: the look control is back at its start and the bow no longer
    // holds an origParent. It gives up after 600 frames.
    ASSERT_TRUE(FramesUntil(600, [&] { return look->IsStartingPosition() && !bow->origParent; }));
    ASSERT_EQ(target->hits, 1);
    ASSERT_TRUE(stuck);
    ASSERT_EQ(core::CameraManager::Instance()->MainCamera(), sceneryCamera);
    // Counting the enabled renderers keeps the loop from passing emptily; with no renderers, or
    // with all of them switched off, its layer check alone would report no failure.
    int drawn = 0;
    for (MeshRenderer* r : stuck->GetComponentsInChildren<MeshRenderer>()) {
        EXPECT_TRUE(sceneryCamera->DrawsLayer(r->gameObject().layer())) << r->gameObject().name();
        drawn += r->enabled() ? 1 : 0;
    }
    EXPECT_GT(drawn, 0);
}

TEST_F(BowControlsTest, ATouchOnTheMenuBarNeverEquipsTheBow) {
    StandAtPosition(true);
    // The bar's own camera, far below the range, and one of its boards where that camera
    // sees the touch (the pause button would pause the stage; the bar's own tests press it).
    GameObject* camera = engine.CreateGameObject("Camera", &engine.CreateGameObject("CameraPivot")->transform());
    camera->transform().SetPosition({0, -200, 0});
    ingameMenu->menuCamera = camera->AddComponent<Camera>();
    // The ray runs from the menu camera through the very pixel touched below. Placing the board 5
    // units along it makes the touch land on the board wherever the camera stands.
    const Ray ray = ingameMenu->menuCamera->ScreenPointToRay({930, 510, 0});
    GameObject* board = engine.CreateGameObject("PlayerScoreBoard");
    board->SetLayer(int(core::Layers::Layer::Menu));
    board->transform().SetPosition(ray.origin + ray.direction * 5.0f);
    board->AddComponent<BoxCollider>()->SetSize({1, 1, 0.2f});
    // The bar is switched on explicitly so that its board is there to receive the touch.
    ingameMenu->gameObject().SetActive(true);
    script->FingerDown(0, {930, 510});
    Frames(2);
    EXPECT_EQ(bow->bowTouchId(), -1);
    EXPECT_TRUE(bow->isHidden());
    // Finger 0 is still down on the board. If it counted as a bow finger, this one would become
    // the string finger.
    script->FingerDown(1, kBowFinger);  // a second finger is a first bow finger, not a draw
    Frames(1);
    EXPECT_EQ(bow->bowTouchId(), 1);
    EXPECT_EQ(bow->arrowTouchId(), -1);
}

TEST_F(BowControlsTest, WithoutZoomTheViewStaysWide) {
    // The switch is set before the player takes his position, so no zoom has begun when the draw
    // starts.
    gui->useFOVChange = false;
    StandAtPosition(true);
    Draw();
    // These are the same 15 frames in which the other tests see the zoom finish, so a wide view
    // here means that none took place.
    Frames(15);
    EXPECT_FLOAT_EQ(bow->fov(), BowControls::kWideFOV);
    EXPECT_FLOAT_EQ(sceneryCamera->fieldOfView, 60.0f);
}

TEST_F(BowControlsTest, FrozenControlsDropTheFingersAndIgnoreNewOnes) {
    StandAtPosition(true);
    Draw();
    gui->FreezeControls();
    // No frame runs between the freeze and these checks: FreezeControls itself has to drop both
    // roles and disable the look control.
    EXPECT_EQ(bow->bowTouchId(), -1);
    EXPECT_EQ(bow->arrowTouchId(), -1);
    EXPECT_FALSE(look->enabled());
    // The new finger gets id 2 because fingers 0 and 1 are still down. It lands where a bow finger
    // would normally raise the bow.
    script->FingerDown(2, kBowFinger);
    Frames(1);
    EXPECT_EQ(bow->bowTouchId(), -1);
    gui->UnfreezeControls();
    EXPECT_TRUE(look->enabled());
}

TEST_F(BowControlsTest, TheLaunchSpeedGrowsWithTheSixthPowerOfTheDraw) {
    EXPECT_NEAR(BowControls::LaunchSpeed(49000, 0.29f), 29.0f, 0.3f);
    // 0.4 to the sixth power is 0.004096, times 49000 gives 200.7. Doubling the draw multiplies
    // the speed by 64, so small changes near full draw count for much.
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
    // The figures fit a linear fall from 14 at the edge to 0 at the inner border of a zone. With a
    // bottom zone 260 high, y 130 gives 7. A left zone 85 wide gives 7 at x 42.5, and one 125 wide
    // gives 14 × (1 − 42.5/125) = 9.24. Left and bottom are positive, right and top negative.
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
    // x 480 is the middle of the 960 wide screen, so no side zone adds a horizontal part to the
    // scroll.
    script->FingerDown(0, {480, 0});  // drags the view
    Frames(1);
    script->FingerDown(1, {700, 0});  // takes the first finger as the bow finger, at the very bottom
    // Exactly one frame runs, because the expected value is the filter's first step from a drag of
    // zero.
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
    // The arrow is projected onto the line between the bow's two ends; its distance from that
    // projection is its distance from the string.
    EXPECT_LT(math::Distance(onString, arrow->position()), 1e-3f);
    // ...straight behind the grip as seen from the camera, pointing at it.
    const Vector3 eye = sceneryCamera->transform().position();
    EXPECT_LT(math::Angle(bow->bowMiddle - eye, arrow->position() - eye), 12.0f);
    EXPECT_LT(math::Angle(arrow->forward(), bow->bowMiddle - arrow->position()), 0.1f);
    Transform* limb = end->activeModel->transform().Find("UpperLimb");
    EXPECT_LT(math::Angle(limb->localRotation(), math::kIdentity), 1e-3f);
    // The grip floats up and towards the bow hand from the finger.
    EXPECT_NEAR(bow->bowModifiedPoint.x - kBowFinger.x, 124.8f * 960 / 720, 0.5f);
    // The offsets scale with screen width over 720, here 4/3. That makes about 166.4 across and
    // 147.2 up, so a finger at (250, 300) puts the grip near (416.4, 447.2).
    EXPECT_NEAR(bow->bowModifiedPoint.y - kBowFinger.y, 110.4f * 960 / 720, 0.5f);
}

TEST_F(BowControlsTest, DrawingBendsTheBowByThreeQuartersOfTheDrawAndStringsItThroughTheArrow) {
    StandAtPosition(true);
    Draw();
    const float e = bow->extension();
    Transform* limb = bow->bowEndData->activeModel->transform().Find("UpperLimb");
    // An extension of 0.4 bends the limb by 24 × 0.3 = 7.2 degrees. The cap of 0.99 keeps the bend
    // below the full 24 degrees however long the draw.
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
    // Changing the setting and announcing it are separate steps. The models are checked with no
    // frame in between, so the swap has to happen while the event is being sent.
    config.SendOnConfigurationChangedEvent();
    GameObject* bowObject = player->bowGO.get();
    EXPECT_FALSE(bowObject->transform().Find("Bow")->gameObject().activeSelf());
    EXPECT_TRUE(bowObject->transform().Find("BowLeft")->gameObject().activeSelf());
    EXPECT_EQ(bow->bowEndData->activeModel.get(), &bowObject->transform().Find("BowLeft")->gameObject());
    script->FingerDown(0, kBowFinger);
    Frames(2);
    // Only the sideways offset changes sign for the left hand; the upward one stays as it is.
    EXPECT_NEAR(bow->bowModifiedPoint.x - kBowFinger.x, -124.8f * 960 / 720, 0.5f);
    EXPECT_NEAR(bow->bowModifiedPoint.y - kBowFinger.y, 110.4f * 960 / 720, 0.5f);
    // The cant leans the other way.
    EXPECT_GT(math::Dot(bow->bowNormal, sceneryCamera->transform().right()), 0.3f);
}

}  // namespace
}  // namespace fw::test

namespace fw::test {
namespace {

// With editor controls on, the left mouse button plays both fingers: a press gives bow touch 0 and
// string touch 1, and the release shoots. The flag is set before the test body, and so before the
// player takes his position.
class DesktopBowTest : public BowScene {
protected:
    void SetUp() override { gui->useEditorControls = true; }
};

TEST_F(DesktopBowTest, AClickOnABoardShootsAtItWithoutDrawing) {
    StandAtPosition(true);
    auto* target = Target("Deer", {0, 1.5f, 15});
    Box("Hillside", {0, 0, 40}, {200, 60, 1}, "Terrain");
    // This is the centre of the 960 × 540 screen, and the board hangs at the height at which the
    // position was placed.
    script->MoveMouse({480, 270});
    script->PressMouse(MouseButton::Left);
    Frames(2);
    EXPECT_EQ(bow->bowTouchId(), 0);
    EXPECT_EQ(bow->arrowTouchId(), 1);
    EXPECT_TRUE(bow->isEditorTargetShot);
    EXPECT_NEAR(bow->editorTargetHitpoint.z, 15.0f - 0.01f, 0.05f);
    // The loaded arrow is remembered before the release, so that the check below can show the very
    // same object becoming the shot arrow.
    shooting::ArrowControls* arrow = player->loadedArrowControls.get();
    script->ReleaseMouse(MouseButton::Left);
    Frames(1);
    ASSERT_EQ(player->shotArrowControls.get(), arrow);
    // A plain click has no draw to derive a speed from, so the arrow leaves at the fixed speed.
    EXPECT_NEAR(math::Magnitude(arrow->startVelocity), BowControls::kAutoShootBowspeed, 1e-3f);
    ASSERT_TRUE(FramesUntil(120, [&] { return target->hits > 0; }));
}

TEST_F(DesktopBowTest, AClickOnTheGroundShootsAtThePointAndTheConsoleSaysNothingOfIt) {
    StandAtPosition(true);
    Box("Meadow", {0, -0.5f, 20}, {100, 1, 100}, "Terrain");
    LogCapture log;
    // y 150 is below the screen's middle at 270, so the ray slopes down onto the meadow, whose top
    // lies at height 0.
    script->MoveMouse({480, 150});
    script->PressMouse(MouseButton::Left);
    Frames(1);
    ASSERT_TRUE(bow->isEditorTargetShot);
    const Vector3 point = bow->editorTargetHitpoint;
    script->ReleaseMouse(MouseButton::Left);
    Frames(1);
    Ref<shooting::ArrowControls> arrow = player->shotArrowControls;
    ASSERT_TRUE(arrow);
    EXPECT_NEAR(math::Magnitude(arrow->startVelocity), BowControls::kAutoShootBowspeed, 1e-3f);
    // The wait also ends if the arrow disappears, and the assertion after it then reports that
    // case instead of reading through an empty reference.
    ASSERT_TRUE(FramesUntil(120, [&] { return !arrow || arrow->State() == shooting::ArrowControls::EState::Stuck; }));
    ASSERT_TRUE(arrow);
    EXPECT_LT(math::Distance(arrow->arrowTop, point), 0.1f);
    // A click on the grass is an ordinary shot, not something to report.
    EXPECT_EQ(log.Count("editorArrowTarget"), 0);
}

TEST_F(DesktopBowTest, DraggingTheMouseDrawsTheBowALongerDragShootsFasterAndAShortOneSpringsBack) {
    StandAtPosition(true);
    Box("Hillside", {0, 20, 30}, {200, 60, 1}, "Terrain");  // behind every press: no click shot for a drag
    struct Case {
        Vector2 to;   // from a press at (480, 450)
        bool shoots;  // the draw is longer than the least a shot needs
    };
    // The order matters, since each shot must be faster than the one before. The pull to (200, 0)
    // covers more pixels, about 530 against 450, yet the one straight down has to give the longer
    // draw.
    const Case cases[] = {
        {{490, 440}, false},  // a nudge
        {{480, 250}, false},  // a third of the screen: not yet
        {{200, 0}, true},
        {{480, 0}, true},     // straight down to the edge: the longest pull
    };
    float lastSpeed = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "to " << c.to.x << "," << c.to.y);
        script->MoveMouse({480, 450});
        script->PressMouse(MouseButton::Left);
        Frames(2);
        // The press first counts as a click shot at the hillside. The drag must override that,
        // which shows later in a speed that comes from the draw and not from the fixed click
        // speed.
        ASSERT_TRUE(bow->isEditorTargetShot) << "the press points at the hillside";
        script->MoveMouse(c.to);
        Frames(3);
        EXPECT_TRUE(bow->hasMouseBeenDragged);
        const float drawn = bow->extension();
        // Comparing the two booleans checks both directions at once: long drags must pass the
        // threshold and short ones must not.
        EXPECT_EQ(drawn > BowControls::kMinExtensionForShot, c.shoots) << drawn;
        shooting::ArrowControls* arrow = player->loadedArrowControls.get();
        script->ReleaseMouse(MouseButton::Left);
        Frames(1);
        EXPECT_EQ(bow->bowTouchId(), -1);
        if (c.shoots) {
            ASSERT_EQ(player->shotArrowControls.get(), arrow);
            const float speed = math::Magnitude(arrow->startVelocity);
            EXPECT_NEAR(speed, BowControls::LaunchSpeed(levels->BowStrength(), drawn), 1e-3f * speed);
            EXPECT_GT(speed, lastSpeed);
            lastSpeed = speed;
            // The next press has to wait until the view has returned from following the shot.
            ASSERT_TRUE(FramesUntil(600, [&] { return look->IsStartingPosition(); }));
        } else {
            EXPECT_EQ(player->shotArrowControls.get(), nullptr);
            // The unshot arrow stays loaded as the same object, ready for the next case.
            EXPECT_EQ(player->loadedArrowControls.get(), arrow);
            EXPECT_TRUE(bow->isSpringingBack());
            EXPECT_TRUE(bow->undrawSound->IsPlaying());
            Frames(15);
            EXPECT_TRUE(bow->isHidden());
        }
    }
}

TEST_F(DesktopBowTest, AOneFrameClickOnNothingLeavesTheViewWideAndWhereItWas) {
    StandAtPosition(true);
    const Quaternion before = sceneryCamera->transform().localRotation();
    script->MoveMouse({480, 400});  // the empty sky
    script->PressMouse(MouseButton::Left);
    // Press and release are both scripted before a frame runs, so the controls meet the whole
    // click in one frame.
    script->ReleaseMouse(MouseButton::Left);
    Frames(20);
    EXPECT_EQ(bow->bowTouchId(), -1);
    EXPECT_FLOAT_EQ(bow->fov(), BowControls::kWideFOV);
    EXPECT_FLOAT_EQ(sceneryCamera->fieldOfView, BowControls::kWideFOV);
    EXPECT_LT(math::Angle(sceneryCamera->transform().localRotation(), before), 1e-3f);
}

TEST_F(DesktopBowTest, AClickWithNoArrowOnTheStringLeavesTheViewWithThePlayer) {
    StandAtPosition(true);
    Target("Deer", {0, 1.5f, 15});
    // Taking the arrow away leaves a click with a valid target but nothing to shoot.
    player->DestroyArrow();
    Frames(1);
    script->MoveMouse({480, 270});
    script->PressMouse(MouseButton::Left);
    Frames(1);
    script->ReleaseMouse(MouseButton::Left);
    Frames(2);
    EXPECT_EQ(player->shotArrowControls.get(), nullptr);
    // The view must not leave to follow a shot that did not happen: look control, camera and
    // listener all stay with the player.
    EXPECT_TRUE(look->IsStartingPosition());
    EXPECT_TRUE(sceneryCamera->enabled());
    EXPECT_TRUE(sceneryCamera->gameObject().GetComponent<AudioListener>()->enabled());
    EXPECT_EQ(bow->bowTouchId(), -1);
}

TEST_F(DesktopBowTest, TheMiddleButtonAndShiftWithTheArrowKeysTurnTheViewUnderEitherControl) {
    struct Case {
        bool tilt;
        bool mouse;  // a middle-button drag, else Left Shift with the right arrow key
    };
    for (const Case c : {Case{true, true}, Case{true, false}, Case{false, true}, Case{false, false}}) {
        SCOPED_TRACE(testing::Message() << (c.tilt ? "tilt" : "finger") << " control, " << (c.mouse ? "mouse" : "keys"));
        StandAtPosition(c.tilt);
        const float yaw = look->horizontalRotation()->rotationX;
        if (c.mouse) {
            script->MoveMouse({480, 270});
            // A frame passes before the button goes down, so the jump to the starting point is not
            // taken as part of the drag.
            Frames(1);
            script->PressMouse(MouseButton::Middle);
            Frames(1);
            script->MoveMouse({600, 270});
            Frames(2);
            script->ReleaseMouse(MouseButton::Middle);
        } else {
            script->PressKey(Key::LeftShift);
            script->PressKey(Key::Right);
            Frames(10);
            script->ReleaseKey(Key::Right);
            script->ReleaseKey(Key::LeftShift);
        }
        Frames(1);
        // Only the size of the turn is checked, since the mouse and the keys need not turn the
        // view the same way.
        EXPECT_GT(std::abs(look->horizontalRotation()->rotationX - yaw), 0.1f);
        EXPECT_EQ(bow->bowTouchId(), -1) << "turning the view raises no bow";
        engine.Destroy(positionObject);
        Frames(1);
    }
}

TEST_F(DesktopBowTest, TheRightButtonPutsTheBowAway) {
    StandAtPosition(true);
    script->MoveMouse({480, 300});
    script->PressMouse(MouseButton::Left);
    Frames(2);
    // The left button is still held here, so the bow is put away in the middle of a draw.
    script->PressMouse(MouseButton::Right);
    Frames(1);
    EXPECT_EQ(bow->bowTouchId(), -1);
    EXPECT_TRUE(bow->isHidden());
    // The late release of the left button must find no bow in hand and so shoot nothing.
    script->ReleaseMouse(MouseButton::Left);
    Frames(1);
    EXPECT_EQ(player->shotArrowControls.get(), nullptr);
}

}  // namespace
}  // namespace fw::test
