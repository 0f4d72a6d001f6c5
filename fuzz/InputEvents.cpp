// Random streams of finger, key and mouse events between frames: the per-frame touch list must keep
// its rules whatever arrives (unique ids, one frame of ended, no touch jumping phases).
#include <cstddef>
#include <cstdint>

#include "fuzz/FuzzCheck.h"
#include "platform/Input.h"

using fw::fuzz::Check;

namespace {

struct Seen {
    bool listed = false;
    fw::TouchPhase phase = fw::TouchPhase::Began;
    fw::Vector2 position{0, 0};
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fw::Input input;
    constexpr int kFingers = 20;  // more than the limit, so the limit is exercised too
    Seen last[kFingers];
    for (size_t i = 0; i + 1 < size; i += 2) {
        const uint8_t op = data[i] % 8;
        const int finger = data[i + 1] % kFingers;
        const fw::Vector2 p{float(data[i + 1] * 3 % 97), float(data[i] % 89)};
        switch (op) {
            case 0: input.FingerDown(finger, p); break;
            case 1: input.FingerMove(finger, p); break;
            case 2: input.FingerUp(finger, p); break;
            case 3: input.FingerUp(finger); break;
            case 4: input.FingerCancel(finger); break;
            case 5: input.KeyPressed(fw::Key(1 + data[i + 1] % (int(fw::Key::Count) - 1))); break;
            case 6: input.ReleaseAll(); break;
            case 7: {
                input.BeginFrame(1.0f / 60.0f);
                Check(input.touchCount() >= 0 && input.touchCount() <= fw::Input::kMaxTouches);
                Seen now[kFingers];
                for (int t = 0; t < input.touchCount(); ++t) {
                    const fw::Touch& touch = input.GetTouch(t);
                    Check(touch.fingerId >= 0 && touch.fingerId < kFingers);
                    Check(!now[touch.fingerId].listed);  // one touch per finger
                    const Seen& before = last[touch.fingerId];
                    const bool wasLive = before.listed && before.phase != fw::TouchPhase::Ended &&
                                         before.phase != fw::TouchPhase::Canceled;
                    // Began exactly for a finger that was not down; a live finger never begins again.
                    Check((touch.phase == fw::TouchPhase::Began) == !wasLive);
                    if (touch.phase == fw::TouchPhase::Began) {
                        Check(touch.deltaPosition == fw::Vector2(0, 0));
                    } else {
                        Check(touch.deltaPosition == touch.position - before.position);
                    }
                    if (touch.phase == fw::TouchPhase::Stationary) Check(touch.deltaPosition == fw::Vector2(0, 0));
                    if (touch.phase == fw::TouchPhase::Moved) Check(touch.deltaPosition != fw::Vector2(0, 0));
                    now[touch.fingerId] = {true, touch.phase, touch.position};
                }
                for (int f = 0; f < kFingers; ++f) last[f] = now[f];
                break;
            }
        }
    }
    return 0;
}
