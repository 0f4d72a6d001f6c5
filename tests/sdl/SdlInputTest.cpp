/*
 * Feeds hand-made SDL events to SdlInput and checks what the game's Input then reports. The
 * helpers build zeroed events with just the fields a test needs; HandleEvent takes them, and one
 * engine step turns them into the touches, buttons, keys and tilt that are read back. State
 * carries from frame to frame within a test, so the order of events and steps matters. The
 * fixture's tests never open SDL's devices, while the last test starts SDL and lets SdlInput find
 * out for itself what the machine has.
 */
#include "platform/sdl/SdlInput.h"

#include <gtest/gtest.h>

namespace fw {
namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr SDL_TouchID kScreen = 7;  // a touch device SDL has not been told about

// x and y are fractions of the window, with y counted down from the top edge, so a test's pixels
// come from the size the fixture sets.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID touch = kScreen) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = touch;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// x and y are window points counted from the top left. The default `which` of 0 stands for a real
// mouse; SDL_TOUCH_MOUSEID marks a press that SDL made up from a touch.
SDL_Event Button(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    return e;
}

SDL_Event Motion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.which = which;
    return e;
}

SDL_Event KeyEvent(Uint32 type, SDL_Scancode code, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = code;
    e.key.repeat = repeat;
    return e;
}

// The engine owns the SdlInput and `sdl` only borrows it, so the pointer is good for as long as
// the engine lives. Events handed to `sdl` are checked after Frame(), once the step has brought
// them into Input.
class SdlInputTest : public ::testing::Test {
protected:
    SdlInputTest() {
        sdl = engine.AddSystem(std::make_unique<SdlInput>(engine.input()));
        sdl->SetWindowSize(720, 1280);
    }
    const Input& in() const { return engine.input(); }
    void Frame() { engine.Step(kDt); }

    Engine engine;
    SdlInput* sdl = nullptr;
};

TEST_F(SdlInputTest, FingersBecomeSmallIdsInPixelsFromTheBottomLeft) {
    sdl->HandleEvent(Finger(SDL_FINGERDOWN, 987654321, 0.25f, 0.75f));
    Frame();
    ASSERT_EQ(in().touchCount(), 1);
    EXPECT_EQ(in().GetTouch(0).fingerId, 0);
    EXPECT_EQ(in().GetTouch(0).phase, TouchPhase::Began);
    // x is 0.25 * 720 = 180; y is turned over, (1 - 0.75) * 1280 = 320.
    EXPECT_EQ(in().GetTouch(0).position, Vector2(180, 320));

    sdl->HandleEvent(Finger(SDL_FINGERDOWN, 5, 0.5f, 0.0f));
    sdl->HandleEvent(Finger(SDL_FINGERMOTION, 987654321, 0.5f, 0.5f));
    Frame();
    ASSERT_EQ(in().touchCount(), 2);
    EXPECT_EQ(in().GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(in().GetTouch(0).position, Vector2(360, 640));
    EXPECT_EQ(in().GetTouch(1).fingerId, 1);
    EXPECT_EQ(in().GetTouch(1).position, Vector2(360, 1280));  // the top edge

    sdl->HandleEvent(Finger(SDL_FINGERUP, 987654321, 0.5f, 0.5f));
    // Finger 5 holds id 1 and the lifted finger keeps id 0 for the frame that reports its end, so
    // the new finger must take id 2. Reusing 0 here would mix two fingers' phases under one id.
    sdl->HandleEvent(Finger(SDL_FINGERDOWN, 42, 0.1f, 0.1f));  // id 0 is still seen lifting
    Frame();
    EXPECT_EQ(in().GetTouch(0).phase, TouchPhase::Ended);
    ASSERT_EQ(in().touchCount(), 3);
    EXPECT_EQ(in().GetTouch(2).fingerId, 2);

    // This frame drops the ended touch and so frees its id. The next finger then gets 0, the
    // lowest free id, although it comes last in the touch list.
    Frame();
    sdl->HandleEvent(Finger(SDL_FINGERDOWN, 43, 0.1f, 0.1f));  // now id 0 is free again
    Frame();
    ASSERT_EQ(in().touchCount(), 3);
    EXPECT_EQ(in().GetTouch(2).fingerId, 0);
}

// One press can reach the game twice, as a touch and as a mouse button. Under touch controls both
// kinds of copy are dropped, and a motion without an earlier finger down starts no touch.
TEST_F(SdlInputTest, SdlsMouseCopiesOfTouchesAndTouchCopiesOfTheMouseAreNotCountedTwice) {
    engine.input().SetControlScheme(ControlScheme::Touch);
    sdl->HandleEvent(Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID));
    sdl->HandleEvent(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 10, SDL_TOUCH_MOUSEID));
    sdl->HandleEvent(Finger(SDL_FINGERMOTION, 99, 0.5f, 0.5f));  // a finger we never saw go down
    Frame();
    EXPECT_EQ(in().touchCount(), 0);
    EXPECT_FALSE(in().GetMouseButton(MouseButton::Left));

    // With mouse controls a touch's mouse copy is the mouse.
    engine.input().SetControlScheme(ControlScheme::Mouse);
    sdl->HandleEvent(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 10, SDL_TOUCH_MOUSEID));
    Frame();
    EXPECT_TRUE(in().GetMouseButtonDown(MouseButton::Left));
}

TEST_F(SdlInputTest, MouseButtonsAndPositionInPixelsFromTheBottomLeft) {
    sdl->SetWindowSize(360, 640);
    sdl->SetDrawableSize(720, 1280);  // a high-density screen: two pixels per window point
    sdl->HandleEvent(Motion(10, 20));
    sdl->HandleEvent(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 10, 20));
    sdl->HandleEvent(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 10, 20));
    // The extra button has no place among the three checked below; it must not be taken for the
    // left one.
    sdl->HandleEvent(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1, 10, 20));
    Frame();
    // The row is turned over in window points first and scaled afterwards: 640 - 1 - 20 = 619,
    // times 2 gives 1238. Without the minus one, the bottom row 639 would not come out as 0
    // further down.
    EXPECT_EQ(in().mousePosition(), Vector2(20, (640 - 1 - 20) * 2));
    EXPECT_TRUE(in().GetMouseButtonDown(MouseButton::Right));
    EXPECT_TRUE(in().GetMouseButton(MouseButton::Middle));
    EXPECT_FALSE(in().GetMouseButton(MouseButton::Left));

    sdl->HandleEvent(Motion(0, 639));
    sdl->HandleEvent(Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 0, 639));
    Frame();
    EXPECT_EQ(in().mousePosition(), Vector2(0, 0));
    EXPECT_TRUE(in().GetMouseButtonUp(MouseButton::Right));
    EXPECT_EQ(in().touchCount(), 0);  // the mouse is no finger where there is a touch screen
}

TEST_F(SdlInputTest, KeysByScancodeWithTheBackKeyAsEscape) {
    // Two scancodes may share a key, as Escape and the back key do, and a scancode with no key of
    // its own gives None.
    struct Case {
        SDL_Scancode code;
        Key key;
    } cases[] = {
        {SDL_SCANCODE_A, Key::A},          {SDL_SCANCODE_Z, Key::Z},
        {SDL_SCANCODE_W, Key::W},          {SDL_SCANCODE_0, Key::Alpha0},
        {SDL_SCANCODE_1, Key::Alpha1},     {SDL_SCANCODE_9, Key::Alpha9},
        {SDL_SCANCODE_F12, Key::F12},      {SDL_SCANCODE_ESCAPE, Key::Escape},
        {SDL_SCANCODE_AC_BACK, Key::Escape}, {SDL_SCANCODE_LEFT, Key::Left},
        {SDL_SCANCODE_LSHIFT, Key::LeftShift}, {SDL_SCANCODE_SPACE, Key::Space},
        {SDL_SCANCODE_KP_ENTER, Key::Return}, {SDL_SCANCODE_CAPSLOCK, Key::None},
    };
    for (const auto& c : cases) EXPECT_EQ(SdlInput::KeyFromScancode(c.code), c.key) << int(c.code);

    sdl->HandleEvent(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_AC_BACK));
    sdl->HandleEvent(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_D));
    Frame();
    EXPECT_TRUE(in().backKeyDown());
    // D alone pushes the axis fully to the right, with no smoothing in the raw value.
    EXPECT_EQ(in().GetAxisRaw("Horizontal"), 1.0f);

    // A repeat must not count as a new press, or holding the back key would go back again and
    // again; the key still reads as held.
    sdl->HandleEvent(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_AC_BACK, 1));  // held: auto-repeat
    Frame();
    EXPECT_FALSE(in().backKeyDown());
    EXPECT_TRUE(in().backKeyHeld());

    sdl->HandleEvent(KeyEvent(SDL_KEYUP, SDL_SCANCODE_AC_BACK));
    Frame();
    EXPECT_FALSE(in().backKeyHeld());
}

TEST_F(SdlInputTest, AccelerometerIsConvertedToUnitsOfGravityPointingDown) {
    // SDL gives the push that holds the device up, in metres per second squared, so a phone at
    // rest upright reads +g on y. The conversion divides by g and changes the sign: -0.5 g on x
    // becomes 0.5.
    const float upright[3] = {0, SDL_STANDARD_GRAVITY, 0};
    const float flat[3] = {0, 0, SDL_STANDARD_GRAVITY};
    const float rightEdgeDown[3] = {-SDL_STANDARD_GRAVITY * 0.5f, SDL_STANDARD_GRAVITY * 0.5f, 0};
    EXPECT_EQ(SdlInput::AccelerationFromSdl(upright), Vector3(0, -1, 0));
    EXPECT_EQ(SdlInput::AccelerationFromSdl(flat), Vector3(0, 0, -1));
    EXPECT_EQ(SdlInput::AccelerationFromSdl(rightEdgeDown), Vector3(0.5f, -0.5f, 0));
}

TEST_F(SdlInputTest, KeysTiltTheSimulatedPhoneSmoothlyAndLetItComeBackToRest) {
    ASSERT_FALSE(sdl->hasAccelerometer());
    Frame();
    EXPECT_EQ(in().acceleration(), Input::kRestingAcceleration);

    sdl->HandleEvent(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_RIGHT));
    Frame();
    const float firstStep = in().acceleration().x;
    EXPECT_GT(firstStep, 0.0f);  // right edge down: the view turns right
    EXPECT_LT(firstStep, 0.05f);  // smoothly, not at once
    for (int i = 0; i < 60; ++i) Frame();
    // After a second the tilt has reached its limit. Gravity is turned rather than lengthened, so
    // x is the resting length times the sine of the largest tilt, and the length stays as it was.
    const float length = glm::length(Input::kRestingAcceleration);
    EXPECT_NEAR(in().acceleration().x, length * std::sin(SdlInput::kMaxSimulatedTilt * math::kDeg2Rad), 1e-5f);
    EXPECT_NEAR(glm::length(in().acceleration()), length, 1e-5f);  // a tilt, not a shake

    sdl->HandleEvent(KeyEvent(SDL_KEYUP, SDL_SCANCODE_RIGHT));
    sdl->HandleEvent(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_W));
    // One second is enough for the sideways tilt to return to exactly zero while the new key tips
    // the phone the other way; the two directions move independently.
    for (int i = 0; i < 60; ++i) Frame();
    EXPECT_EQ(in().acceleration().x, 0.0f);
    EXPECT_GT(in().acceleration().z, Input::kRestingAcceleration.z);  // more upright: looks up
    EXPECT_LT(in().acceleration().y, Input::kRestingAcceleration.y);

    sdl->HandleEvent(KeyEvent(SDL_KEYUP, SDL_SCANCODE_W));
    for (int i = 0; i < 60; ++i) Frame();
    EXPECT_EQ(in().acceleration(), Input::kRestingAcceleration);
}

// The left button is finger 0 and the right button finger 1. The pointer moves finger 0 until the
// right button goes down; from then on finger 0 is pinned and the pointer moves finger 1, so one
// mouse can hold the bow and draw it.
TEST_F(SdlInputTest, WithTouchControlsAndNoTouchScreenTheMousePlaysTwoFingers) {
    engine.input().SetTouchSupported(false);
    engine.input().SetControlScheme(ControlScheme::Touch);
    auto phaseOf = [&](int i) { return in().GetTouch(i).phase; };

    sdl->HandleEvent(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 279));  // y 1000 from the bottom
    Frame();
    ASSERT_EQ(in().touchCount(), 1);
    EXPECT_EQ(in().GetTouch(0).fingerId, 0);
    EXPECT_EQ(in().GetTouch(0).position, Vector2(100, 1000));

    sdl->HandleEvent(Motion(110, 279));
    Frame();
    EXPECT_EQ(phaseOf(0), TouchPhase::Moved);  // the first finger follows the pointer

    sdl->HandleEvent(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 110, 279));
    Frame();
    ASSERT_EQ(in().touchCount(), 2);
    EXPECT_EQ(in().GetTouch(1).fingerId, 1);
    EXPECT_EQ(phaseOf(1), TouchPhase::Began);

    sdl->HandleEvent(Motion(110, 679));  // drawing downwards
    Frame();
    EXPECT_EQ(phaseOf(0), TouchPhase::Stationary);  // the bow finger stays
    EXPECT_EQ(phaseOf(1), TouchPhase::Moved);
    // 1280 - 1 - 679 = 600, while finger 0 remains at 1000.
    EXPECT_EQ(in().GetTouch(1).position, Vector2(110, 600));

    sdl->HandleEvent(Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 110, 679));
    Frame();
    EXPECT_EQ(phaseOf(1), TouchPhase::Ended);
    // Lifting the second finger does not hand the pointer back to the first: finger 0 stays pinned
    // until the left button is released.
    EXPECT_EQ(phaseOf(0), TouchPhase::Stationary);

    sdl->HandleEvent(Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 110, 679));
    Frame();
    ASSERT_EQ(in().touchCount(), 1);
    EXPECT_EQ(phaseOf(0), TouchPhase::Ended);
    EXPECT_EQ(in().GetTouch(0).position, Vector2(110, 1000));  // lifted where it was pinned
    Frame();
    EXPECT_EQ(in().touchCount(), 0);
}

TEST_F(SdlInputTest, WithMouseControlsTheMouseIsOnlyTheMouse) {
    engine.input().SetTouchSupported(false);  // a desktop: mouse controls by default
    sdl->HandleEvent(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 100));
    Frame();
    EXPECT_TRUE(in().mouseControls());
    EXPECT_TRUE(in().GetMouseButtonDown(MouseButton::Left));
    EXPECT_EQ(in().touchCount(), 0);
}

TEST_F(SdlInputTest, WhileAScriptPlaysItsTiltAndFingersAreTheOnlyOnes) {
    engine.input().SetTouchSupported(false);
    engine.input().SetControlScheme(ControlScheme::Touch);
    // The script's tilt is set before any events arrive, and the events then try every way in: a
    // tilting key, the mouse as a finger and a real finger. The second frame shows that the tilt
    // is not eased back to rest later either.
    engine.input().SetScripted(true);
    const Vector3 tilted(0.3f, -0.6f, -0.7f);
    engine.input().SetAcceleration(tilted);  // the script turns the view
    sdl->HandleEvent(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_LEFT));
    sdl->HandleEvent(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 100));
    sdl->HandleEvent(Finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f));
    Frame();
    EXPECT_EQ(in().acceleration(), tilted) << "the keys' simulated phone keeps out";
    EXPECT_EQ(in().touchCount(), 0) << "neither the mouse nor a finger on the screen adds a touch";
    EXPECT_TRUE(in().GetKey(Key::Left)) << "keys still arrive";
    Frame();
    EXPECT_EQ(in().acceleration(), tilted) << "and stays as the script left it";
}

TEST_F(SdlInputTest, LosingFocusLiftsEverything) {
    sdl->HandleEvent(Finger(SDL_FINGERDOWN, 11, 0.5f, 0.5f));
    sdl->HandleEvent(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_LEFT));
    Frame();
    SDL_Event lost{};
    lost.type = SDL_WINDOWEVENT;
    lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    sdl->HandleEvent(lost);
    Frame();
    // Canceled rather than Ended, so the game can tell a touch that was taken away from one the
    // player lifted.
    EXPECT_EQ(in().GetTouch(0).phase, TouchPhase::Canceled);
    EXPECT_TRUE(in().GetKeyUp(Key::Left));
    // The finger was forgotten when focus went, so its own lift must not produce a second end.
    sdl->HandleEvent(Finger(SDL_FINGERUP, 11, 0.5f, 0.5f));  // its late lift is no news
    Frame();
    EXPECT_EQ(in().touchCount(), 0);
}

}  // namespace
}  // namespace fw

namespace fw {
namespace {

// With SDL running headless: no touch screen and no accelerometer, so the desktop controls apply.
TEST(SdlInputOpenTest, HeadlessDesktopHasNoTouchScreenAndTiltsByKeys) {
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    {
        // The inner block destroys the engine, and SdlInput with it, before SDL_Quit, so nothing
        // it holds from SDL outlives SDL.
        Engine engine;
        auto* sdl = engine.AddSystem(std::make_unique<SdlInput>(engine.input()));
        sdl->Open();
        // Open() itself tells Input that there is no touch screen; with the control scheme left at
        // its default, that is what selects the mouse.
        EXPECT_FALSE(engine.input().touchSupported());
        EXPECT_TRUE(engine.input().mouseControls());
        EXPECT_FALSE(sdl->hasAccelerometer());
        engine.Step(1.0f / 60.0f);
        EXPECT_EQ(engine.input().acceleration(), Input::kRestingAcceleration);
    }
    SDL_Quit();
}

}  // namespace
}  // namespace fw
