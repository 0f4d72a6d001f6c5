// Tilt and drag turning of the player's view, the pitch and yaw stages, and the menu parallax.
#include <gtest/gtest.h>

#include "ShootingScene.h"
#include "shooting/CenteredLookController.h"
#include "shooting/LookFromAcceleratorControl.h"
#include "shooting/MouseLookiPhone.h"
#include "targets/MiscUtilities.h"

namespace fw::test {
namespace {

using shooting::LookFromAcceleratorControl;
using shooting::MouseLookiPhone;

// The yaw and pitch stages sit on two separate objects, so each angle can be read on its own. The
// three pointers stay null until a test calls MakeView.
class LookControlsTest : public ShootingScene {
protected:
    void MakeView() {
        GameObject* viewPoint = engine.CreateGameObject("ArcherViewPoint");
        // The camera hangs below the view point, so the pitch turns inside the yaw and does not
        // tilt the yaw's axis.
        pitch = engine.CreateGameObject("Camera", &viewPoint->transform())->AddComponent<MouseLookiPhone>();
        yaw = viewPoint->AddComponent<MouseLookiPhone>();
        look = viewPoint->AddComponent<LookFromAcceleratorControl>();
        look->slowDownFactor = 1.0f;
    }
    // Holds the phone still at attitude a until the filter has settled.
    void Hold(const Vector3& a, int frames = 40) {
        // Each frame leaves 40% of the gap to the new attitude, so after the default 40 frames
        // about 1e-16 of it remains (0.4^40).
        script->SetAcceleration(a);
        Frames(frames);
    }

    LookFromAcceleratorControl* look = nullptr;
    MouseLookiPhone* yaw = nullptr;
    MouseLookiPhone* pitch = nullptr;
    // Matches the default calibration. Any other z would give a vertical input at rest, and the
    // still-phone checks would see the pitch drift.
    const Vector3 rest{0.0f, -0.724487f, -0.706375f};
};

TEST_F(LookControlsTest, HeldAtItsCalibratedAttitudeThePhoneTurnsNothingAndATiltTurnsAtItsRate) {
    MakeView();
    core::ConfigurationManager::Instance().SetIsLowSensitivity(false);
    Hold(rest);
    // Read after settling, so turning done while the filter caught up does not count.
    const float x0 = yaw->rotationX, y0 = pitch->rotationY;
    Frames(10);
    EXPECT_NEAR(yaw->rotationX, x0, 1e-3f);
    EXPECT_NEAR(pitch->rotationY, y0, 1e-3f);
    // A sudden sideways tilt: the filter closes 60% of the gap in a frame.
    script->SetAcceleration(rest + Vector3(0.1f, 0, 0));
    Frames(1);
    EXPECT_NEAR(look->rollingAcceleration.x, 0.06f, 1e-5f);
    // The rate below holds only once the filtered tilt has reached the full 0.1; the first frame
    // got to 0.06.
    Frames(30);
    // Full sensitivity, no slow-down: 0.1 · 2.5 · 0.1 · 15 = 0.375 degrees a frame.
    const float before = yaw->rotationX;
    Frames(1);
    EXPECT_NEAR(yaw->rotationX - before, 0.375f, 1e-3f);
}

TEST_F(LookControlsTest, TheVerticalInputFollowsTheCalibration) {
    MakeView();
    auto& config = core::ConfigurationManager::Instance();
    // Default calibration (|zz| < |zy|): the vertical input is r.z − zz, zero at rest.
    Hold(rest);
    float before = pitch->rotationY;
    Frames(1);
    EXPECT_NEAR(pitch->rotationY, before, 1e-4f);
    // With |zz| ≥ |zy| it is zy − r.y: at the same attitude the view now climbs.
    config.SetZeroAngleY(-0.2f);
    // The acceleration is unchanged, so the filter is still settled and the new calibration shows
    // in full on the next frame. 60 · kFrame is 1, which leaves 0.524487 · 0.5 · 1.5 · 1.5, about
    // 0.59 degrees.
    config.SetZeroAngleZ(-0.9f);
    before = pitch->rotationY;
    Frames(1);
    const float expected = (-0.2f + 0.724487f) * 0.5f * 1.5f * 60.0f * kFrame * 1.0f * 0.1f * 15.0f;
    EXPECT_NEAR(pitch->rotationY - before, expected, 1e-3f);
}

TEST_F(LookControlsTest, TheYawLimitHoldsHoweverLongTheTiltIsHeldAndNothingTurnsWhileAShotIsWatched) {
    MakeView();
    look->SetTiltControl(true, true, -50, 50, -20, 15);
    // At full sensitivity a tilt of 0.5 turns 1.875 degrees a frame and passes 50 after about 27
    // frames, so 600 frames push against the limit for a long time.
    Hold(rest + Vector3(0.5f, 0, 0), 600);
    EXPECT_FLOAT_EQ(yaw->rotationX, 50.0f);
    // The z offset makes the vertical input r.z − zz equal to +0.4, which drives the pitch up into
    // its limit of 15 while the yaw runs to the other side.
    Hold(rest + Vector3(-0.5f, 0, 0.4f), 600);
    EXPECT_FLOAT_EQ(yaw->rotationX, -50.0f);
    EXPECT_FLOAT_EQ(pitch->rotationY, 15.0f);
    look->SetIsStartingPosition(false);
    // This tilt would pull the yaw away from −50 if tilting still counted outside the starting
    // position.
    Hold(rest + Vector3(0.5f, 0, 0), 60);
    EXPECT_FLOAT_EQ(yaw->rotationX, -50.0f);
    // Without vertical tilting the pitch limits open to ±90 for the zoom's own pitching.
    look->SetTiltControl(true, false, -50, 50, -20, 15);
    EXPECT_FLOAT_EQ(pitch->minimumY, -90.0f);
    EXPECT_FLOAT_EQ(pitch->maximumY, 90.0f);
}

TEST_F(LookControlsTest, APitchBeyondAFullTurnIsFoldedBackBeforeClamping) {
    MakeView();
    pitch->axes = MouseLookiPhone::RotationAxes::MouseY;
    // The stage multiplies its input by 1.5, so dividing by 1.5 states the turn in degrees.
    // Folding takes 370 to 10; clamping first would have stopped at the upper limit.
    pitch->SetInput(Vector2(0, 370.0f / 1.5f));  // 370 degrees
    pitch->CustomUpdate();
    EXPECT_NEAR(pitch->rotationY, 10.0f, 1e-3f);
    // Input adds to the pitch already there: 10 + 100 = 110, which needs no folding and is clamped
    // to 60.
    pitch->SetInput(Vector2(0, 100.0f / 1.5f));
    pitch->CustomUpdate();
    EXPECT_FLOAT_EQ(pitch->rotationY, 60.0f);
    // Without the fold, −400 would end at the lower limit of −360 instead of −40.
    EXPECT_FLOAT_EQ(MouseLookiPhone::ClampAngle(-400, -360, 360), -40.0f);
    EXPECT_FLOAT_EQ(MouseLookiPhone::ClampAngle(420, -60, 60), 60.0f);
    // Positive pitch looks up.
    EXPECT_GT(pitch->transform().forward().y, 0.8f);
}

TEST_F(LookControlsTest, DragsAreHalvedIntoTheFilterAndResetClearsIt) {
    MakeView();
    look->RotateCameraFromDrag({4, -2});
    EXPECT_EQ(look->rollingDrag, Vector2(2, -1));
    look->RotateCameraFromDrag({4, -2});
    // Each call averages the old value with the new drag: (2 + 4) / 2 = 3 and (−1 − 2) / 2 = −1.5.
    // The yaw moves by the filtered value inside the call, with no frame stepped, so the two calls
    // add 3 and 4.5 degrees.
    EXPECT_EQ(look->rollingDrag, Vector2(3, -1.5f));
    EXPECT_NEAR(yaw->rotationX, (2 + 3) * 0.1f * 15.0f, 1e-4f);
    look->ResetDrag();
    EXPECT_EQ(look->rollingDrag, Vector2(0, 0));
}

TEST_F(LookControlsTest, ReturningToTheOriginalViewTurnsBothStagesBackAndCallsOnce) {
    MakeView();
    look->RotateCameraFromDrag({40, 20});
    // Guards the checks below: they would also pass on a view that had never turned.
    ASSERT_GT(yaw->rotationX, 1.0f);
    int done = 0;
    look->ReturnToOriginalView([&] { ++done; }, true);
    Frames(120);
    EXPECT_EQ(done, 1);
    EXPECT_LT(math::Angle(yaw->transform().localRotation(), math::kIdentity), 0.01f);
    EXPECT_LT(math::Angle(pitch->transform().localRotation(), math::kIdentity), 0.01f);
    EXPECT_TRUE(look->IsStartingPosition());
}

TEST_F(LookControlsTest, AbsolutePitchIsMeasuredFromTheHorizon) {
    MakeView();
    pitch->yLimitIsAbsolute = true;
    pitch->transform().SetLocalEulerAngles({-20, 30, 0});  // 20 degrees up, read back as 340
    pitch->SetAsOriginalView();
    EXPECT_NEAR(pitch->rotationY, 20.0f, 1e-3f);
    // The 20 degrees move out of the base rotation into rotationY, while the heading of 30 stays
    // in the base. That makes the pitch, and so its limits, count from the horizon.
    const Vector3 base = math::EulerAngles(pitch->originalLocalRotation);
    EXPECT_NEAR(base.x, 0.0f, 1e-3f);
    EXPECT_NEAR(base.y, 30.0f, 1e-3f);
}

TEST_F(LookControlsTest, TheMenuParallaxTurnsAFewDegreesWithTheTilt) {
    GameObject* menuCam = engine.CreateGameObject("MenuCamera");
    auto* parallax = menuCam->AddComponent<shooting::CenteredLookController>();
    engine.CreateGameObject("Camera", &menuCam->transform());
    struct Case {
        float x;
        float yaw;
    };
    // The cases fit 10 · (1 − (1 − |x|)^1.5) with the sign of x, so −0.5 gives about −6.46
    // degrees. They share one camera, and each starts from the angle the last one reached.
    for (const Case c : {Case{1.0f, 10.0f}, Case{-0.5f, -10.0f * (1.0f - std::pow(0.5f, 1.5f))}, Case{0, 0}}) {
        script->SetAcceleration(Vector3(c.x, -0.7f, -0.7f));
        for (int i = 0; i < 1500; ++i) {
            Frames(1);
            parallax->CustomUpdate();
        }
        // Euler angles read back from 0 to 360, so −6.46 would come as 353.54 without the
        // normalizing.
        EXPECT_NEAR(targets::MiscUtilities::NormalizeDegAngle(menuCam->transform().localEulerAngles().y), c.yaw, 0.05f)
            << c.x;
    }
}

}  // namespace
}  // namespace fw::test
