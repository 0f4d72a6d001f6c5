#pragma once
// The input of one frame: touches, the accelerometer, the back key, mouse, keys and two axes.
// Backends and scripts feed events between frames; BeginFrame (step 1 of every frame) turns what
// arrived into the state the game reads, so every reader in a frame sees the same picture.

#include <array>
#include <optional>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"

namespace fw {

enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

struct Touch {
    int fingerId = -1;            // small and stable while the finger is down; reused after it lifts
    TouchPhase phase = TouchPhase::Began;
    Vector2 position{0, 0};       // pixels from the bottom-left
    Vector2 deltaPosition{0, 0};  // movement since the last frame, pixels
};

enum class MouseButton { Left = 0, Right = 1, Middle = 2 };

// The keys the game and its desktop controls use. Escape is also the phone's back key.
enum class Key : uint8_t {
    None = 0,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    Space, Return, Escape, Backspace, Tab,
    Left, Right, Up, Down,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Count
};

// Who stands in for the fingers: Auto picks the mouse exactly when there is no touch screen.
enum class ControlScheme { Auto = 0, Mouse = 1, Touch = 2 };

class Input {
public:
    static constexpr int kMaxTouches = 16;
    // A phone held for aiming, tilted back about 44 degrees: the reading when nothing else is known.
    static constexpr Vector3 kRestingAcceleration{0.0f, -0.724487f, -0.706375f};

    Input();

    // ---- what the game reads ------------------------------------------------------------------
    int touchCount() const { return touchCount_; }
    // The i-th touch of this frame, in the order the fingers went down. Out of range: an empty touch.
    const Touch& GetTouch(int i) const;
    bool touchSupported() const { return touchScreen_; }

    // Device axes in units of gravity: flat face up ≈ (0, 0, −1), upright in portrait ≈ (0, −1, 0).
    Vector3 acceleration() const { return acceleration_; }

    // The phone's back key (Escape on a desktop).
    bool backKeyDown() const { return GetKeyDown(Key::Escape); }
    bool backKeyHeld() const { return GetKey(Key::Escape); }

    bool GetMouseButton(MouseButton b) const { return mouse_[Index(b)].held; }
    bool GetMouseButtonDown(MouseButton b) const { return mouse_[Index(b)].down; }
    bool GetMouseButtonUp(MouseButton b) const { return mouse_[Index(b)].up; }
    Vector2 mousePosition() const { return mousePosition_; }  // pixels from the bottom-left

    bool GetKey(Key k) const { return keys_[Index(k)].held; }
    bool GetKeyDown(Key k) const { return keys_[Index(k)].down; }
    bool GetKeyUp(Key k) const { return keys_[Index(k)].up; }
    // By name ("a", "w", "left", "space", "escape", "left shift"); an unknown name logs once, reads false.
    bool GetKey(std::string_view name) const;
    bool GetKeyDown(std::string_view name) const;
    bool GetKeyUp(std::string_view name) const;
    // Key::None for an unknown name.
    static Key KeyFromName(std::string_view name);
    static std::string_view KeyName(Key k);

    // "Horizontal" (left/right arrows, A/D) and "Vertical" (up/down arrows, W/S) in [−1, 1]:
    // GetAxis eases towards the keys at 3 units a second and snaps to 0 on a reversal;
    // GetAxisRaw is −1, 0 or 1. An unknown axis logs once and reads 0.
    float GetAxis(std::string_view axis) const;
    float GetAxisRaw(std::string_view axis) const;

    // Whether the mouse stands in for the fingers (desktop controls).
    bool mouseControls() const;
    ControlScheme controlScheme() const { return scheme_; }
    void SetControlScheme(ControlScheme scheme) { scheme_ = scheme; }
    // "auto", "mouse" or "touch" (the --controls flag); nothing for anything else.
    static std::optional<ControlScheme> ControlSchemeFromName(std::string_view name);

    // ---- what backends and scripts feed (seen from the next frame on) ---------------------------
    // Fingers by their reported id. A finger reports one phase per frame: a lift that arrives in the
    // frame its finger went down is reported in the next frame, so no begin or end is ever lost.
    void FingerDown(int fingerId, Vector2 position);
    void FingerMove(int fingerId, Vector2 position);
    void FingerUp(int fingerId, Vector2 position);
    void FingerUp(int fingerId);  // where it last was
    void FingerCancel(int fingerId);
    void SetAcceleration(Vector3 g) { pendingAcceleration_ = g; }
    void KeyPressed(Key k);
    void KeyReleased(Key k);
    void MouseButtonPressed(MouseButton b);
    void MouseButtonReleased(MouseButton b);
    void SetMousePosition(Vector2 position) { pendingMousePosition_ = position; }
    void SetTouchSupported(bool present) { touchScreen_ = present; }
    // A script plays (the autoplay bot, a test): its fingers and tilt are the only ones, so device
    // backends keep their own fingers and tilt out. Keys and the mouse still arrive.
    void SetScripted(bool scripted) { scripted_ = scripted; }
    bool scripted() const { return scripted_; }
    // Focus lost: every finger is cancelled, every key and button released.
    void ReleaseAll();
    // Whether a finger id is down or about to go down (for backends that hand out ids).
    bool IsFingerInUse(int fingerId) const;

    // Step 1 of the frame (the engine calls it): turn the fed events into this frame's state.
    void BeginFrame(float unscaledDeltaTime);

private:
    enum class FingerEvent : uint8_t { Down, Move, Up, Cancel };
    struct Pending {
        FingerEvent type;
        int fingerId;
        Vector2 position;
        bool hasPosition;
    };
    struct Button {
        bool held = false, down = false, up = false;          // this frame
        bool pendingHeld = false, pendingDown = false, pendingUp = false;
    };

    static size_t Index(MouseButton b) { return size_t(b); }
    static size_t Index(Key k) { return size_t(k) < size_t(Key::Count) ? size_t(k) : 0; }
    static void Latch(Button& b);
    static void Press(Button& b);
    static void Release(Button& b);
    int FindTouch(int fingerId) const;
    // Applies one fed event; false when its finger already changed phase this frame (bits by slot).
    bool Apply(const Pending& e, uint32_t& began, uint32_t& ended);
    float RawAxis(int axis) const;
    void ComplainOnce(std::string_view what, std::string_view name) const;
    Key NamedKey(std::string_view name) const;

    Touch touches_[kMaxTouches];
    Vector2 previousPositions_[kMaxTouches];
    int touchCount_ = 0;
    std::vector<Pending> pending_;
    bool touchScreen_ = true;  // headless runs and scripts play with touches
    bool scripted_ = false;
    ControlScheme scheme_ = ControlScheme::Auto;

    Vector3 acceleration_ = kRestingAcceleration;
    Vector3 pendingAcceleration_ = kRestingAcceleration;
    std::array<Button, 3> mouse_{};
    Vector2 mousePosition_{0, 0};
    Vector2 pendingMousePosition_{0, 0};
    std::array<Button, size_t(Key::Count)> keys_{};
    float axisValue_[2] = {0, 0};  // Horizontal, Vertical, eased
    bool complainedFull_ = false;  // the touch limit was reported while it holds
    mutable std::vector<std::string> complained_;  // names already reported as unknown
};

}  // namespace fw
