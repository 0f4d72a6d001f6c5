/*
 * Turns SDL events into calls on the shared Input, with positions in pixels and y pointing up.
 * HandleEvent passes events to the finger, mouse, key, sensor and window handlers; BeginFrame then
 * sets the acceleration from the accelerometer or, failing that, from a tilt that follows the held
 * keys. Real and emulated fingers share fingers_, which ties SDL's pair of ids to one small id for
 * the game. Open tells Input whether there is a touch screen, and that answer helps decide whether
 * the mouse plays fingers. The window and pixel sizes must be set before positions convert
 * correctly.
 */
#include "platform/sdl/SdlInput.h"

#include <algorithm>
#include <cmath>

#include "platform/Log.h"
#include "platform/sdl/TouchScreen.h"

namespace fw {
namespace {

constexpr float kGravity = SDL_STANDARD_GRAVITY;
// The resting attitude as a pitch back from upright and a length, so that tilting keeps the length.
const float kRestPitch = std::atan2(-Input::kRestingAcceleration.z, -Input::kRestingAcceleration.y);
const float kRestLength = glm::length(Input::kRestingAcceleration);

// Moves value towards target by at most step and stops exactly there: 19 towards 20 with a step of
// 1.33 gives 20, not 20.33.
float Approach(float value, float target, float step) {
    return value < target ? std::min(target, value + step) : std::max(target, value - step);
}

}  // namespace

SdlInput::SdlInput(Input& input) : input_(input) { fingers_.reserve(Input::kMaxTouches); }

SdlInput::~SdlInput() = default;

void SdlInput::Open() {
    hasAccelerometer_ = accelerometer_.Open();
    const bool touchScreen = HasTouchScreen();
    // Emulating reads this answer back from Input, so the mouse plays no fingers where a real
    // touch screen was found.
    input_.SetTouchSupported(touchScreen);
    Log::Message(std::string("SdlInput: ") + (touchScreen ? "touch screen" : "no touch screen") + ", " +
                 accelerometer_.description());
}

void SdlInput::SetWindowSize(int width, int height) {
    // At least 1, because MousePixels divides by the window size and a window can shrink to
    // nothing.
    windowWidth_ = std::max(1, width);
    windowHeight_ = std::max(1, height);
    // Until a drawable size is given, one window point counts as one pixel. Afterwards a resize
    // must not overwrite the pixel size with window points.
    if (!pixelSizeSet_) {
        pixelWidth_ = windowWidth_;
        pixelHeight_ = windowHeight_;
    }
}

void SdlInput::SetDrawableSize(int width, int height) {
    pixelWidth_ = std::max(1, width);
    pixelHeight_ = std::max(1, height);
    pixelSizeSet_ = true;
}

// Scales window points to pixels and flips y, since SDL counts rows from the top. In a 400 by 300
// window with 800 by 600 pixels, the top row 0 becomes 299 * 2 = 598 and the bottom row 299
// becomes 0.
Vector2 SdlInput::MousePixels(int x, int y) const {
    const float sx = float(pixelWidth_) / float(windowWidth_);
    const float sy = float(pixelHeight_) / float(windowHeight_);
    return {float(x) * sx, float(windowHeight_ - 1 - y) * sy};
}

Vector2 SdlInput::FingerPixels(float x, float y) const {
    return {x * float(pixelWidth_), (1.0f - y) * float(pixelHeight_)};
}

// ---- translations -------------------------------------------------------------------------------

Vector3 SdlInput::AccelerationFromSdl(const float data[3]) {
    // Upright and at rest SDL reports about (0, 9.81, 0), which becomes (0, -1, 0).
    return Vector3(-data[0], -data[1], -data[2]) / kGravity;
}

Key SdlInput::KeyFromScancode(SDL_Scancode code) {
    // The three ranges map by offset, so Key must list its letters, digits 1 to 9 and function
    // keys in SDL's order without gaps.
    if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z) return Key(int(Key::A) + (code - SDL_SCANCODE_A));
    if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9)
        return Key(int(Key::Alpha1) + (code - SDL_SCANCODE_1));
    if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12) return Key(int(Key::F1) + (code - SDL_SCANCODE_F1));
    switch (code) {
        // Zero stands apart because SDL places its scancode after 9, not before 1.
        case SDL_SCANCODE_0: return Key::Alpha0;
        case SDL_SCANCODE_SPACE: return Key::Space;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER: return Key::Return;
        case SDL_SCANCODE_ESCAPE:
        case SDL_SCANCODE_AC_BACK: return Key::Escape;  // the phone's back key
        case SDL_SCANCODE_BACKSPACE: return Key::Backspace;
        case SDL_SCANCODE_TAB: return Key::Tab;
        case SDL_SCANCODE_LEFT: return Key::Left;
        case SDL_SCANCODE_RIGHT: return Key::Right;
        case SDL_SCANCODE_UP: return Key::Up;
        case SDL_SCANCODE_DOWN: return Key::Down;
        case SDL_SCANCODE_LSHIFT: return Key::LeftShift;
        case SDL_SCANCODE_RSHIFT: return Key::RightShift;
        case SDL_SCANCODE_LCTRL: return Key::LeftControl;
        case SDL_SCANCODE_RCTRL: return Key::RightControl;
        case SDL_SCANCODE_LALT: return Key::LeftAlt;
        case SDL_SCANCODE_RALT: return Key::RightAlt;
        default: return Key::None;
    }
}

std::optional<MouseButton> SdlInput::ButtonFromSdl(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT: return MouseButton::Left;
        case SDL_BUTTON_RIGHT: return MouseButton::Right;
        case SDL_BUTTON_MIDDLE: return MouseButton::Middle;
        default: return std::nullopt;
    }
}

// ---- fingers ------------------------------------------------------------------------------------

bool SdlInput::FromTouchScreen(SDL_TouchID touch) const {
    if (touch == SDL_MOUSE_TOUCHID) return false;  // SDL's own copy of the mouse
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return true;  // SDL knows no devices then (events made by hand)
    const SDL_TouchDeviceType type = SDL_GetTouchDeviceType(touch);
    // Indirect devices are trackpads, whose fingers do not point at places on the screen. A type
    // SDL cannot name still counts as a touch screen.
    return type != SDL_TOUCH_DEVICE_INDIRECT_ABSOLUTE && type != SDL_TOUCH_DEVICE_INDIRECT_RELATIVE;
}

// The mouse stands in for fingers only when the game wants touches, the machine has no touch
// screen and no script is feeding the input.
bool SdlInput::Emulating() const {
    return !input_.mouseControls() && !input_.touchSupported() && !input_.scripted();
}

// Returns the id already tied to this pair of SDL ids. An unknown finger gets -1, or a new slot
// when create is set. With ids 0 and 2 taken, the next new finger gets 1.
int SdlInput::MapFinger(SDL_TouchID touch, SDL_FingerID finger, bool create) {
    for (const auto& f : fingers_) {
        if (f.touch == touch && f.finger == finger) return f.id;
    }
    if (!create) return -1;
    // The lowest id no finger holds, counting fingers the game still sees lifting this frame.
    for (int id = 0;; ++id) {
        // Both checks are needed: a lifted finger leaves fingers_ at once, while Input may still
        // be showing its end under the same id.
        bool taken = input_.IsFingerInUse(id) ||
                     std::any_of(fingers_.begin(), fingers_.end(), [&](const FingerSlot& f) { return f.id == id; });
        if (!taken) {
            fingers_.push_back({touch, finger, id});
            return id;
        }
    }
}

void SdlInput::UnmapFinger(SDL_TouchID touch, SDL_FingerID finger) {
    std::erase_if(fingers_, [&](const FingerSlot& f) { return f.touch == touch && f.finger == finger; });
}

void SdlInput::HandleFinger(const SDL_TouchFingerEvent& e, Uint32 type) {
    if (!FromTouchScreen(e.touchId) || input_.scripted()) return;
    const Vector2 p = FingerPixels(e.x, e.y);
    if (type == SDL_FINGERDOWN) {
        // A finger beyond the limit gets no slot, so its later moves and its lift find no id below
        // and are dropped too.
        if (fingers_.size() >= size_t(Input::kMaxTouches)) return;
        input_.FingerDown(MapFinger(e.touchId, e.fingerId, true), p);
        return;
    }
    const int id = MapFinger(e.touchId, e.fingerId, false);
    if (id < 0) return;  // went down before we listened
    if (type == SDL_FINGERMOTION) {
        input_.FingerMove(id, p);
    } else {
        input_.FingerUp(id, p);
        // Dropping the slot lets the same SDL finger id count as a new finger at its next touch.
        UnmapFinger(e.touchId, e.fingerId);
    }
}

// ---- mouse and keys -----------------------------------------------------------------------------

void SdlInput::HandleMouseButton(const SDL_MouseButtonEvent& e, bool pressed) {
    const bool fromTouch = e.which == SDL_TOUCH_MOUSEID;
    // SDL makes mouse events out of touches as well; they are used only when the game plays by
    // mouse.
    if (fromTouch && !input_.mouseControls()) return;  // the touch itself is already reported
    auto button = ButtonFromSdl(e.button);
    if (!button) return;
    // Updated before the press or release is reported, so Input already has the place of the
    // click.
    pointer_ = MousePixels(e.x, e.y);
    input_.SetMousePosition(pointer_);
    if (pressed) {
        input_.MouseButtonPressed(*button);
    } else {
        input_.MouseButtonReleased(*button);
    }
    // A mouse event made from a touch never starts an emulated finger, which would double the real
    // one.
    if (!Emulating() || fromTouch) return;
    // Two fingers from one mouse: the left button is the first finger, following the pointer until
    // the right button puts the second finger down; that one then follows and the first stays.
    if (*button == MouseButton::Left) {
        if (pressed && !emulatedFirst_) {
            input_.FingerDown(MapFinger(SDL_MOUSE_TOUCHID, 0, true), pointer_);
            emulatedFirst_ = true;
        } else if (!pressed && emulatedFirst_) {
            // Lifting the first finger also lifts the second, even with the right button still
            // down. The later right release then finds emulatedSecond_ false and does nothing.
            if (emulatedSecond_) {
                input_.FingerUp(MapFinger(SDL_MOUSE_TOUCHID, 1, false), pointer_);
                UnmapFinger(SDL_MOUSE_TOUCHID, 1);
                emulatedSecond_ = false;
            }
            // No position is passed, because pointer_ may have been following the second finger
            // while the first stayed put.
            input_.FingerUp(MapFinger(SDL_MOUSE_TOUCHID, 0, false));
            UnmapFinger(SDL_MOUSE_TOUCHID, 0);
            emulatedFirst_ = false;
        }
    } else if (*button == MouseButton::Right) {
        // A second finger needs a first one, so the right button alone plays no touch.
        if (pressed && emulatedFirst_ && !emulatedSecond_) {
            input_.FingerDown(MapFinger(SDL_MOUSE_TOUCHID, 1, true), pointer_);
            emulatedSecond_ = true;
        } else if (!pressed && emulatedSecond_) {
            input_.FingerUp(MapFinger(SDL_MOUSE_TOUCHID, 1, false), pointer_);
            UnmapFinger(SDL_MOUSE_TOUCHID, 1);
            emulatedSecond_ = false;
        }
    }
}

void SdlInput::HandleMouseMotion(const SDL_MouseMotionEvent& e) {
    const bool fromTouch = e.which == SDL_TOUCH_MOUSEID;
    if (fromTouch && !input_.mouseControls()) return;
    pointer_ = MousePixels(e.x, e.y);
    input_.SetMousePosition(pointer_);
    if (fromTouch) return;
    // Only one emulated finger follows the pointer, and the second takes precedence. That leaves
    // the first as a fixed point, as a pinch or a turn needs.
    if (emulatedSecond_) {
        input_.FingerMove(MapFinger(SDL_MOUSE_TOUCHID, 1, false), pointer_);
    } else if (emulatedFirst_) {
        input_.FingerMove(MapFinger(SDL_MOUSE_TOUCHID, 0, false), pointer_);
    }
}

void SdlInput::HandleKey(const SDL_KeyboardEvent& e, bool pressed) {
    const Key key = KeyFromScancode(e.keysym.scancode);
    if (key == Key::None) return;
    if (pressed) {
        // Repeats are dropped so that a held key counts as one press.
        if (e.repeat) return;
        input_.KeyPressed(key);
    } else {
        input_.KeyReleased(key);
    }
    switch (key) {
        // An arrow and its letter share one flag, so the latest press or release of either sets
        // the tilt.
        case Key::Left: case Key::A: tiltKeys_[kTiltLeft] = pressed; break;
        case Key::Right: case Key::D: tiltKeys_[kTiltRight] = pressed; break;
        case Key::Up: case Key::W: tiltKeys_[kTiltUp] = pressed; break;
        case Key::Down: case Key::S: tiltKeys_[kTiltDown] = pressed; break;
        default: break;
    }
}

// Releases can go to another window once the focus is gone, so everything held is let go here.
// Moves of fingers from before then find no slot and are ignored. The simulated tilt is not reset;
// with its flags cleared it swings back over the next frames.
void SdlInput::LoseFocus() {
    input_.ReleaseAll();
    fingers_.clear();
    emulatedFirst_ = emulatedSecond_ = false;
    std::fill(std::begin(tiltKeys_), std::end(tiltKeys_), false);
}

void SdlInput::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: HandleFinger(event.tfinger, event.type); break;
        case SDL_MOUSEBUTTONDOWN: HandleMouseButton(event.button, true); break;
        case SDL_MOUSEBUTTONUP: HandleMouseButton(event.button, false); break;
        case SDL_MOUSEMOTION: HandleMouseMotion(event.motion); break;
        case SDL_KEYDOWN: HandleKey(event.key, true); break;
        case SDL_KEYUP: HandleKey(event.key, false); break;
        case SDL_SENSORUPDATE:
            // Other sensors may report through the same event type.
            if (accelerometer_.Owns(event.sensor.which))
                input_.SetAcceleration(AccelerationFromSdl(event.sensor.data));
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) LoseFocus();
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                SetWindowSize(event.window.data1, event.window.data2);
                // A high-density screen has more pixels than window points (in a phone's browser, 2 or 3).
                int w = 0, h = 0;
                SDL_Window* window = SDL_GetWindowFromID(event.window.windowID);
                if (window) SDL_GL_GetDrawableSize(window, &w, &h);
                // Sizes stay 0 when the window is not found, and the pixel size is then left as it
                // was.
                if (w > 0 && h > 0) SetDrawableSize(w, h);
            }
            break;
        default: break;
    }
}

// ---- the frame ----------------------------------------------------------------------------------

Vector3 SdlInput::simulatedAcceleration() const {
    // Returns the resting vector itself, free of the rounding the sines and cosines would bring.
    if (roll_ == 0.0f && pitch_ == 0.0f) return Input::kRestingAcceleration;
    const float roll = roll_ * math::kDeg2Rad;
    const float pitch = kRestPitch - pitch_ * math::kDeg2Rad;  // tilting up brings the phone upright
    // The vector in brackets has length 1 at every roll and pitch, so tilting turns gravity
    // without changing its strength. A roll of 20 degrees puts sin 20, about 0.34 of the length,
    // on x.
    return kRestLength * Vector3(std::sin(roll), -std::cos(roll) * std::cos(pitch), -std::cos(roll) * std::sin(pitch));
}

void SdlInput::BeginFrame(Engine& engine) {
    if (input_.scripted()) return;  // the script tilts the phone
    float data[3] = {0, 0, 0};
    // A real reading wins and skips the simulation. When there is none, the keys take over for
    // this frame.
    if (accelerometer_.Read(data)) {
        input_.SetAcceleration(AccelerationFromSdl(data));
        return;
    }
    // Unscaled time keeps the tilt moving when the game slows its clock. At 60 frames a second the
    // step is 80 / 60, about 1.33 degrees, so full tilt takes a quarter of a second; a long frame
    // is cut to a third of a second.
    const float step = kSimulatedTiltSpeed * std::min(engine.time().unscaledDeltaTime, 1.0f / 3.0f);
    // Opposite keys held together cancel out, giving a target of 0.
    const float rollTarget = kMaxSimulatedTilt * (float(tiltKeys_[kTiltRight]) - float(tiltKeys_[kTiltLeft]));
    const float pitchTarget = kMaxSimulatedTilt * (float(tiltKeys_[kTiltUp]) - float(tiltKeys_[kTiltDown]));
    roll_ = Approach(roll_, rollTarget, step);
    pitch_ = Approach(pitch_, pitchTarget, step);
    input_.SetAcceleration(simulatedAcceleration());
}

}  // namespace fw
