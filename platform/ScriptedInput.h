#pragma once
// Input from a script instead of a person: tests and the autoplay bot say what the fingers, keys,
// mouse and tilt do, and the next frame sees exactly that, with the usual touch phases.

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/Engine.h"
#include "platform/Input.h"

namespace fw {

class ScriptedInput : public EngineSystem {
public:
    using Action = std::function<void(ScriptedInput&)>;

    // Feeds this input (normally engine.input()), reports a touch screen and marks the input as
    // scripted, so that a window's own fingers and tilt stay out of the way.
    explicit ScriptedInput(Input& input);
    ~ScriptedInput() override;

    // ---- now: seen by the next frame ----------------------------------------------------------
    void FingerDown(int fingerId, Vector2 position) { input_.FingerDown(fingerId, position); }
    void FingerMove(int fingerId, Vector2 position) { input_.FingerMove(fingerId, position); }
    void FingerUp(int fingerId) { input_.FingerUp(fingerId); }
    void FingerUp(int fingerId, Vector2 position) { input_.FingerUp(fingerId, position); }
    void FingerCancel(int fingerId) { input_.FingerCancel(fingerId); }
    void SetAcceleration(Vector3 g) { input_.SetAcceleration(g); }
    void PressKey(Key k) { input_.KeyPressed(k); }
    void ReleaseKey(Key k) { input_.KeyReleased(k); }
    void MoveMouse(Vector2 position) { input_.SetMousePosition(position); }
    void PressMouse(MouseButton b) { input_.MouseButtonPressed(b); }
    void ReleaseMouse(MouseButton b) { input_.MouseButtonReleased(b); }

    // ---- over frames ---------------------------------------------------------------------------
    // Runs just before frame number `frame` reads its input (the first Step is frame 1).
    void At(int64_t frame, Action action);
    // Runs `frames` frames after the frame that sees calls made now (0: together with them).
    void After(int64_t frames, Action action);
    // A finger down now and up in the next frame: a tap the game sees begin and end.
    void Tap(int fingerId, Vector2 position);
    // A key held for one frame, released in the next (the back key: Key::Escape).
    void TapKey(Key k);
    // Down at `from` now, then moving in equal steps to reach `to` in `frames` frames, then up.
    void Drag(int fingerId, Vector2 from, Vector2 to, int frames);
    // Runs before every frame's input; the autoplay bot's hook. Replaces an earlier one.
    void EveryFrame(std::function<void(Engine&, ScriptedInput&)> fn) { everyFrame_ = std::move(fn); }
    size_t pendingActions() const { return actions_.size(); }

    void BeginFrame(Engine& engine) override;

private:
    struct Scheduled {
        int64_t frame;
        uint64_t order;  // same frame: in the order scheduled
        Action action;
    };

    Input& input_;
    std::vector<Scheduled> actions_;
    std::vector<Scheduled> due_;
    uint64_t nextOrder_ = 0;
    int64_t lastFrameRead_ = 0;  // frame number of the last BeginFrame
    bool reading_ = false;       // inside BeginFrame: calls made now are seen in this very frame
    std::function<void(Engine&, ScriptedInput&)> everyFrame_;
};

}  // namespace fw
