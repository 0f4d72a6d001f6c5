#pragma once
// SDL's touches, mouse, keys and accelerometer turned into the engine's Input. The window loop hands
// every event to HandleEvent; BeginFrame (a system's step 1) adds the accelerometer. Without an
// accelerometer the arrow keys and WASD tilt a simulated phone; with touch controls on a machine
// without a touch screen the mouse plays two fingers (left button: the first, right button: the second).

#include <SDL.h>

#include <optional>
#include <vector>

#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/sdl/Accelerometer.h"

namespace fw {

class SdlInput : public EngineSystem {
public:
    static constexpr float kMaxSimulatedTilt = 20.0f;    // degrees the keys tilt the simulated phone
    static constexpr float kSimulatedTiltSpeed = 80.0f;  // degrees per second towards and back

    explicit SdlInput(Input& input);
    ~SdlInput() override;
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    // After SDL_Init with video: opens the first accelerometer and looks for a touch screen.
    void Open();
    void HandleEvent(const SDL_Event& event);
    // The window's size in window coordinates (mouse events), and in pixels where that differs
    // (high-density screens). A resize event updates the first; the window sets the second again.
    void SetWindowSize(int width, int height);
    void SetDrawableSize(int width, int height);

    void BeginFrame(Engine& engine) override;

    bool hasAccelerometer() const { return hasAccelerometer_; }
    // What the keys make of the tilt now (the resting attitude when no key is held).
    Vector3 simulatedAcceleration() const;

    // ---- translations -------------------------------------------------------------------------
    // SDL's m/s² (the reaction to gravity, +y when upright) → units of gravity pointing down.
    static Vector3 AccelerationFromSdl(const float data[3]);
    static Key KeyFromScancode(SDL_Scancode code);
    static std::optional<MouseButton> ButtonFromSdl(Uint8 button);

private:
    struct FingerSlot {
        SDL_TouchID touch;
        SDL_FingerID finger;
        int id;
    };
    enum TiltKey { kTiltLeft, kTiltRight, kTiltUp, kTiltDown, kTiltKeyCount };

    Vector2 MousePixels(int x, int y) const;
    Vector2 FingerPixels(float x, float y) const;
    bool FromTouchScreen(SDL_TouchID touch) const;
    bool Emulating() const;
    int MapFinger(SDL_TouchID touch, SDL_FingerID finger, bool create);
    void UnmapFinger(SDL_TouchID touch, SDL_FingerID finger);
    void HandleFinger(const SDL_TouchFingerEvent& e, Uint32 type);
    void HandleMouseButton(const SDL_MouseButtonEvent& e, bool pressed);
    void HandleMouseMotion(const SDL_MouseMotionEvent& e);
    void HandleKey(const SDL_KeyboardEvent& e, bool pressed);
    void LoseFocus();

    Input& input_;
    Accelerometer accelerometer_;
    bool hasAccelerometer_ = false;
    int windowWidth_ = 1, windowHeight_ = 1;
    int pixelWidth_ = 1, pixelHeight_ = 1;
    bool pixelSizeSet_ = false;
    std::vector<FingerSlot> fingers_;
    Vector2 pointer_{0, 0};   // pixels
    bool emulatedFirst_ = false, emulatedSecond_ = false;
    bool tiltKeys_[kTiltKeyCount] = {};
    float roll_ = 0, pitch_ = 0;  // degrees of simulated tilt away from the resting attitude
};

}  // namespace fw
