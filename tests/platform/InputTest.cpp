/*
 * Checks how events reported between frames turn into the state that game code reads during a
 * frame. A test reports fingers, keys, mouse or acceleration, calls Frame, and then looks at the
 * result; the reports become readable when the frame begins. A touch shows one phase per frame, so
 * a lift that follows a touch-down at once is held back for the next frame. Keys have no such
 * queue and can read as pressed and released in the same frame. State carries over from frame to
 * frame, so the order of reports and Frame calls matters.
 */
#include "platform/Input.h"

#include <gtest/gtest.h>

#include "platform/Log.h"

namespace fw {
namespace {

// A fixed step makes the eased axis predictable: at 3 units a second, one frame adds 0.05.
constexpr float kDt = 1.0f / 60.0f;

class InputTest : public ::testing::Test {
protected:
    void Frame() { input.BeginFrame(kDt); }
    // The touch of a finger this frame, or null.
    const Touch* Find(int fingerId) const {
        // A linear search by id, as the place in the list says nothing about which finger it is.
        // The pointer leads into the input's own data, so fetch it again after the next Frame.
        for (int i = 0; i < input.touchCount(); ++i) {
            if (input.GetTouch(i).fingerId == fingerId) return &input.GetTouch(i);
        }
        return nullptr;
    }
    TouchPhase PhaseOf(int fingerId) const {
        const Touch* t = Find(fingerId);
        // EXPECT does not stop the test, so a missing finger still needs a return value; the
        // failure is already recorded by then.
        EXPECT_NE(t, nullptr) << "finger " << fingerId << " is not listed";
        return t ? t->phase : TouchPhase::Canceled;
    }

    Input input;
};

TEST_F(InputTest, OneFingerGoesThroughEveryPhaseAndThenVanishes) {
    input.FingerDown(0, {100, 200});
    Frame();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(input.GetTouch(0).position, Vector2(100, 200));
    EXPECT_EQ(input.GetTouch(0).deltaPosition, Vector2(0, 0));

    // With no news the finger stays listed, now as Stationary: a resting finger sends no events.
    Frame();
    EXPECT_EQ(PhaseOf(0), TouchPhase::Stationary);

    input.FingerMove(0, {110, 190});
    Frame();
    EXPECT_EQ(PhaseOf(0), TouchPhase::Moved);
    // The change since the previous frame: 110 - 100 and 190 - 200.
    EXPECT_EQ(input.GetTouch(0).deltaPosition, Vector2(10, -10));

    input.FingerMove(0, {110, 190});  // reported again, but it did not move
    Frame();
    EXPECT_EQ(PhaseOf(0), TouchPhase::Stationary);
    EXPECT_EQ(input.GetTouch(0).deltaPosition, Vector2(0, 0));

    // A lift may bring a new position, which counts as movement too: 115 - 110 gives the delta of
    // 5 in the Ended frame.
    input.FingerUp(0, {115, 190});
    Frame();
    EXPECT_EQ(PhaseOf(0), TouchPhase::Ended);
    EXPECT_EQ(input.GetTouch(0).position, Vector2(115, 190));
    EXPECT_EQ(input.GetTouch(0).deltaPosition, Vector2(5, 0));

    // The ended touch was listed for one frame and is dropped at the start of the next.
    Frame();
    EXPECT_EQ(input.touchCount(), 0);
    EXPECT_EQ(input.GetTouch(0).fingerId, -1);  // out of range reads as an empty touch
}

TEST_F(InputTest, TwoFingersKeepTheOrderTheyWentDownIn) {
    // The higher id goes down first, so a list sorted by id would fail the checks below.
    input.FingerDown(3, {10, 10});
    Frame();
    input.FingerDown(1, {50, 50});
    input.FingerMove(3, {12, 10});
    Frame();
    ASSERT_EQ(input.touchCount(), 2);
    EXPECT_EQ(input.GetTouch(0).fingerId, 3);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(input.GetTouch(1).fingerId, 1);
    EXPECT_EQ(input.GetTouch(1).phase, TouchPhase::Began);

    input.FingerUp(3);  // lifts where it last was
    Frame();
    EXPECT_EQ(PhaseOf(3), TouchPhase::Ended);
    EXPECT_EQ(Find(3)->position, Vector2(12, 10));
    EXPECT_EQ(PhaseOf(1), TouchPhase::Stationary);

    Frame();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).fingerId, 1);
}

TEST_F(InputTest, CancelledTouchIsReportedOnceThenGone) {
    input.FingerDown(0, {1, 1});
    Frame();
    input.FingerCancel(0);
    input.FingerMove(0, {5, 5});  // late news of a cancelled finger changes nothing
    Frame();
    EXPECT_EQ(PhaseOf(0), TouchPhase::Canceled);
    // The touch keeps the place it had before the cancel; the move reported after it is dropped.
    EXPECT_EQ(Find(0)->position, Vector2(1, 1));
    Frame();
    EXPECT_EQ(input.touchCount(), 0);
}

// The move joins the touch-down, so the touch begins at x = 31. The lift at x = 32 waits for the
// second frame, although nothing new is reported in between. Without that wait a quick tap would
// never be seen to begin.
TEST_F(InputTest, TapBetweenTwoFramesBeginsAndEndsInConsecutiveFrames) {
    input.FingerDown(0, {30, 40});
    input.FingerMove(0, {31, 40});
    input.FingerUp(0, {32, 40});
    Frame();
    EXPECT_EQ(PhaseOf(0), TouchPhase::Began);
    EXPECT_EQ(Find(0)->position, Vector2(31, 40));
    Frame();
    EXPECT_EQ(PhaseOf(0), TouchPhase::Ended);
    EXPECT_EQ(Find(0)->position, Vector2(32, 40));
    Frame();
    EXPECT_EQ(input.touchCount(), 0);
}

// The lift is delivered first and the second touch-down of the same finger waits behind it.
// Otherwise the jump from (10, 10) to (300, 300) would look like a drag.
TEST_F(InputTest, FingerLiftedAndPutDownAgainIsTwoTouches) {
    input.FingerDown(0, {10, 10});
    Frame();
    input.FingerUp(0, {10, 10});
    input.FingerDown(0, {300, 300});
    input.FingerDown(1, {50, 60});  // another finger is not held back
    Frame();
    EXPECT_EQ(PhaseOf(0), TouchPhase::Ended);
    EXPECT_EQ(Find(0)->position, Vector2(10, 10));
    EXPECT_EQ(PhaseOf(1), TouchPhase::Began);
    Frame();
    EXPECT_EQ(PhaseOf(0), TouchPhase::Began);
    EXPECT_EQ(Find(0)->position, Vector2(300, 300));
    // Finger 1 began a frame earlier than the second touch of finger 0, so it is already resting.
    EXPECT_EQ(PhaseOf(1), TouchPhase::Stationary);
}

TEST_F(InputTest, StrayEventsAreHarmless) {
    input.FingerMove(7, {1, 1});  // never went down
    // A lift without a touch-down must not create a touch just to end it.
    input.FingerUp(8);
    Frame();
    EXPECT_EQ(input.touchCount(), 0);

    input.FingerDown(0, {1, 1});
    Frame();
    input.FingerDown(0, {9, 9});  // its lift was lost: taken as a move
    Frame();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(PhaseOf(0), TouchPhase::Moved);
    EXPECT_EQ(Find(0)->position, Vector2(9, 9));
}

TEST_F(InputTest, MoreFingersThanTheLimitAreIgnoredWithOneWarning) {
    LogCapture log;
    // The loop includes its upper bound, so two fingers more than the limit go down, and yet one
    // warning is expected.
    for (int i = 0; i <= Input::kMaxTouches + 1; ++i) input.FingerDown(i, {float(i), 0});
    Frame();
    EXPECT_EQ(input.touchCount(), Input::kMaxTouches);
    EXPECT_EQ(log.Count(LogLevel::Warning, "Input: more than 16 fingers at once"), 1);
    // A further finger in a later frame is dropped silently: the warning is not renewed for each
    // frame.
    input.FingerDown(99, {0, 0});
    Frame();
    EXPECT_EQ(log.Count(LogLevel::Warning, "Input: more than 16 fingers at once"), 1);
}

TEST_F(InputTest, ReleaseAllCancelsFingersAndReleasesKeysAndButtons) {
    input.FingerDown(0, {1, 1});
    input.KeyPressed(Key::W);
    input.MouseButtonPressed(MouseButton::Left);
    Frame();
    input.FingerDown(1, {2, 2});  // went down after the last frame
    input.ReleaseAll();
    // Finger 0 has already been seen, so it can be cancelled right away. Finger 1 has not, so it
    // must first show Began and gets its Canceled in the next frame.
    Frame();
    EXPECT_EQ(PhaseOf(0), TouchPhase::Canceled);
    EXPECT_EQ(PhaseOf(1), TouchPhase::Began);
    // A forced release looks to the reader like a real one: the key reads as going up and is no
    // longer held.
    EXPECT_TRUE(input.GetKeyUp(Key::W));
    EXPECT_FALSE(input.GetKey(Key::W));
    EXPECT_TRUE(input.GetMouseButtonUp(MouseButton::Left));
    Frame();
    EXPECT_EQ(PhaseOf(1), TouchPhase::Canceled);
    Frame();
    EXPECT_EQ(input.touchCount(), 0);
}

TEST_F(InputTest, ReleaseAllWithManyFingersWaitingCancelsThemAll) {
    // Enough waiting events that the cancels make the list grow while it is read.
    for (int i = 0; i < 100; ++i) input.FingerDown(i % 8, {float(i), 0});
    // The hundred touch-downs use eight ids, and a repeated one counts as a move, so eight fingers
    // are waiting to be cancelled.
    input.ReleaseAll();
    Frame();
    EXPECT_EQ(input.touchCount(), 8);
    // The first frame showed the touches as begun; the cancels held back from it arrive in this
    // one.
    Frame();
    for (int i = 0; i < input.touchCount(); ++i) EXPECT_EQ(input.GetTouch(i).phase, TouchPhase::Canceled);
    Frame();
    EXPECT_EQ(input.touchCount(), 0);
}

TEST_F(InputTest, BackKeyReadsPressedForExactlyOneFrame) {
    input.KeyPressed(Key::Escape);
    Frame();
    EXPECT_TRUE(input.backKeyDown());
    EXPECT_TRUE(input.backKeyHeld());
    // The key is still down, so a second press report must not set the pressed state again.
    input.KeyPressed(Key::Escape);  // auto-repeat is no new press
    Frame();
    EXPECT_FALSE(input.backKeyDown());
    EXPECT_TRUE(input.backKeyHeld());
    input.KeyReleased(Key::Escape);
    Frame();
    EXPECT_FALSE(input.backKeyHeld());
    // The release, like the press, can be read for one frame; the frame after it reads false.
    EXPECT_TRUE(input.GetKeyUp(Key::Escape));
    Frame();
    EXPECT_FALSE(input.GetKeyUp(Key::Escape));
}

TEST_F(InputTest, KeyTappedBetweenFramesIsSeenGoingDownAndUp) {
    input.KeyPressed(Key::Space);
    input.KeyReleased(Key::Space);
    Frame();
    // Both changes are reported in the one frame, while GetKey gives the final state, which is up.
    // Code that looks at GetKey alone misses such a tap.
    EXPECT_TRUE(input.GetKeyDown(Key::Space));
    EXPECT_TRUE(input.GetKeyUp(Key::Space));
    EXPECT_FALSE(input.GetKey(Key::Space));
}

TEST_F(InputTest, MouseStateIsTakenAtTheStartOfTheFrame) {
    input.SetMousePosition({40, 50});
    input.MouseButtonPressed(MouseButton::Right);
    EXPECT_EQ(input.mousePosition(), Vector2(0, 0));  // not before the frame starts
    EXPECT_FALSE(input.GetMouseButton(MouseButton::Right));
    Frame();
    EXPECT_EQ(input.mousePosition(), Vector2(40, 50));
    EXPECT_TRUE(input.GetMouseButtonDown(MouseButton::Right));
    EXPECT_TRUE(input.GetMouseButton(MouseButton::Right));
    EXPECT_FALSE(input.GetMouseButton(MouseButton::Left));
    // The button reads as released after the next Frame, not from this call on.
    input.MouseButtonReleased(MouseButton::Right);
    Frame();
    EXPECT_FALSE(input.GetMouseButtonDown(MouseButton::Right));
    EXPECT_TRUE(input.GetMouseButtonUp(MouseButton::Right));
}

TEST_F(InputTest, AccelerometerRestsAtTheAimingAttitudeUntilFed) {
    EXPECT_EQ(input.acceleration(), Input::kRestingAcceleration);
    input.SetAcceleration({0, 0, -1});
    // The new value waits for the start of a frame like the other input, so it cannot change
    // halfway through one.
    EXPECT_EQ(input.acceleration(), Input::kRestingAcceleration);
    Frame();
    EXPECT_EQ(input.acceleration(), Vector3(0, 0, -1));
}

TEST_F(InputTest, RawAxesFollowArrowsAndWasd) {
    struct Case {
        std::vector<Key> held;
        float horizontal, vertical;
    } cases[] = {
        {{}, 0, 0},
        {{Key::Left}, -1, 0},
        {{Key::D}, 1, 0},
        {{Key::Up}, 0, 1},
        {{Key::S}, 0, -1},
        {{Key::A, Key::Right}, 0, 0},  // opposite keys cancel
        {{Key::Left, Key::A}, -1, 0},  // both keys of one side still give 1
        {{Key::W, Key::Right}, 1, 1},
    };
    // A new Input for every row, so that no key stays held from the row before.
    for (const auto& c : cases) {
        Input in;
        for (Key k : c.held) in.KeyPressed(k);
        in.BeginFrame(kDt);
        EXPECT_EQ(in.GetAxisRaw("Horizontal"), c.horizontal) << c.held.size();
        EXPECT_EQ(in.GetAxisRaw("Vertical"), c.vertical) << c.held.size();
    }
}

TEST_F(InputTest, EasedAxisRampsUpSnapsOnReversalAndFallsBack) {
    input.KeyPressed(Key::Right);
    Frame();
    EXPECT_NEAR(input.GetAxis("Horizontal"), 3.0f * kDt, 1e-6f);
    // 31 frames at 0.05 would come to 1.55; the axis stops at exactly 1.
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_EQ(input.GetAxis("Horizontal"), 1.0f);

    input.KeyReleased(Key::Right);
    input.KeyPressed(Key::Left);
    // Reversing sets the value to 0 before the step is added, so one frame gives -0.05. Easing
    // down from 1 would give 0.95 and feel sluggish.
    Frame();
    EXPECT_NEAR(input.GetAxis("Horizontal"), -3.0f * kDt, 1e-6f);  // from 0, not from 1

    input.KeyReleased(Key::Left);
    // The fall back has to end at exactly 0 and not swing past it, hence the exact comparison.
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_EQ(input.GetAxis("Horizontal"), 0.0f);
    EXPECT_EQ(input.GetAxis("Vertical"), 0.0f);
}

TEST_F(InputTest, KeysByNameAndUnknownNamesComplainOnce) {
    // Letter case does not matter, but the space inside a name does: left shift is a key,
    // leftshift is not.
    EXPECT_EQ(Input::KeyFromName("a"), Key::A);
    EXPECT_EQ(Input::KeyFromName("W"), Key::W);
    EXPECT_EQ(Input::KeyFromName("left"), Key::Left);
    EXPECT_EQ(Input::KeyFromName("space"), Key::Space);
    EXPECT_EQ(Input::KeyFromName("Escape"), Key::Escape);
    EXPECT_EQ(Input::KeyFromName("left shift"), Key::LeftShift);
    EXPECT_EQ(Input::KeyFromName("7"), Key::Alpha7);
    EXPECT_EQ(Input::KeyFromName("leftshift"), Key::None);
    EXPECT_EQ(Input::KeyName(Key::LeftShift), "left shift");

    input.KeyPressed(Key::LeftShift);
    Frame();
    EXPECT_TRUE(input.GetKey("left shift"));
    EXPECT_TRUE(input.GetKeyDown("left shift"));
    EXPECT_FALSE(input.GetKeyUp("left shift"));

    LogCapture log;
    // Game code may ask every frame, so a misspelt name answers false or 0 each time but is logged
    // once.
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(input.GetKey("shfit"));
        EXPECT_EQ(input.GetAxis("Sideways"), 0.0f);
    }
    EXPECT_EQ(log.Count(LogLevel::Error, "Input: unknown key 'shfit'"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "Input: unknown axis 'Sideways'"), 1);
}

// Auto lets the mouse act where there is no touch screen. Mouse and Touch decide the matter
// themselves, whatever the screen is.
TEST_F(InputTest, MouseStandsInForFingersOnlyWithoutATouchScreenOrWhenForced) {
    struct Case {
        ControlScheme scheme;
        bool touchScreen;
        bool mouse;
    } cases[] = {
        {ControlScheme::Auto, true, false},  {ControlScheme::Auto, false, true},
        {ControlScheme::Mouse, true, true},  {ControlScheme::Mouse, false, true},
        {ControlScheme::Touch, true, false}, {ControlScheme::Touch, false, false},
    };
    EXPECT_TRUE(input.touchSupported());  // headless runs play with touches
    EXPECT_EQ(Input::ControlSchemeFromName("mouse"), ControlScheme::Mouse);
    EXPECT_EQ(Input::ControlSchemeFromName("touch"), ControlScheme::Touch);
    EXPECT_EQ(Input::ControlSchemeFromName("auto"), ControlScheme::Auto);
    // An unrecognised name gives no value instead of quietly meaning Auto, so the caller can tell
    // the two apart.
    EXPECT_EQ(Input::ControlSchemeFromName("Mouse "), std::nullopt);
    for (const auto& c : cases) {
        input.SetControlScheme(c.scheme);
        input.SetTouchSupported(c.touchScreen);
        EXPECT_EQ(input.mouseControls(), c.mouse) << int(c.scheme) << " " << c.touchScreen;
    }
}

}  // namespace
}  // namespace fw
