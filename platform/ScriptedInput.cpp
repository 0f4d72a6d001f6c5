/*
 * Holds actions tagged with a frame number and runs the due ones when a frame begins. Gestures
 * that span frames make their first call at once and schedule the rest through After, which turns
 * a delay into a frame number for At. Actions left over from earlier frames run too, oldest first.
 */
#include "platform/ScriptedInput.h"

#include <algorithm>

namespace fw {

ScriptedInput::ScriptedInput(Input& input) : input_(input) {
    input_.SetTouchSupported(true);
    input_.SetScripted(true);
}

ScriptedInput::~ScriptedInput() { input_.SetScripted(false); }

void ScriptedInput::At(int64_t frame, Action action) {
    actions_.push_back({frame, nextOrder_++, std::move(action)});
}

void ScriptedInput::After(int64_t frames, Action action) {
    // Outside BeginFrame a call is seen by the next frame, inside it by the current one. Once
    // frame 5 has been read, After(1) gives frame 7; during frame 5's BeginFrame it gives 6.
    const int64_t seenNow = reading_ ? lastFrameRead_ : lastFrameRead_ + 1;
    At(seenNow + std::max<int64_t>(0, frames), std::move(action));
}

void ScriptedInput::Tap(int fingerId, Vector2 position) {
    FingerDown(fingerId, position);
    After(1, [fingerId](ScriptedInput& s) { s.FingerUp(fingerId); });
}

void ScriptedInput::TapKey(Key k) {
    PressKey(k);
    After(1, [k](ScriptedInput& s) { s.ReleaseKey(k); });
}

void ScriptedInput::Drag(int fingerId, Vector2 from, Vector2 to, int frames) {
    FingerDown(fingerId, from);
    frames = std::max(1, frames);
    for (int i = 1; i <= frames; ++i) {
        // From x = 0 to 100 in 4 frames the moves go to 25, 50, 75 and 100, and the finger lifts
        // one frame later.
        Vector2 p = from + (to - from) * (float(i) / float(frames));
        After(i, [fingerId, p](ScriptedInput& s) { s.FingerMove(fingerId, p); });
    }
    After(frames + 1, [fingerId, to](ScriptedInput& s) { s.FingerUp(fingerId, to); });
}

void ScriptedInput::BeginFrame(Engine& engine) {
    lastFrameRead_ = engine.time().frameCount;
    reading_ = true;
    // Runs before the due actions are picked, so what the hook schedules for this frame still runs
    // in it.
    if (everyFrame_) everyFrame_(engine, *this);
    // Take the due actions out first: an action may schedule more.
    due_.clear();
    auto it = std::stable_partition(actions_.begin(), actions_.end(),
                                    [&](const Scheduled& s) { return s.frame > lastFrameRead_; });
    std::move(it, actions_.end(), std::back_inserter(due_));
    actions_.erase(it, actions_.end());
    std::sort(due_.begin(), due_.end(), [](const Scheduled& a, const Scheduled& b) {
        return a.frame != b.frame ? a.frame < b.frame : a.order < b.order;
    });
    for (auto& s : due_) s.action(*this);
    due_.clear();
    reading_ = false;
}

}  // namespace fw
