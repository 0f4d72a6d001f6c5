#pragma once
// The speed of game time: the global time scale (and with it the physics step) and the eased warps
// into slow motion and back. One lives in the persistent scene and publishes itself as Instance().

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Object.h"

namespace fw::core {

class TimeManager : public Component {
public:
    static constexpr float kSlowTime = 0.3f;          // time scale of slow motion
    static constexpr float kWarpInDuration = 0.29f;   // seconds of real time
    static constexpr float kWarpOutDuration = 0.5f;   // seconds of real time
    static constexpr float kPhysicsStepAtNormalTime = 0.02f;  // seconds of game time at scale 1

    // ---- hooks --------------------------------------------------------------------------------
    void Awake() override;      // publishes this one as Instance()
    void OnDestroy() override;  // withdraws it

    // ---- operations ---------------------------------------------------------------------------
    // The live time manager, or null.
    static TimeManager* Instance() { return instance_.get(); }

    float timeWarp() const { return timeWarp_; }
    // Sets the engine's time scale and physics step and raises OnTimeWarpChangedEvent with the
    // fraction (v - kSlowTime) / (1 - kSlowTime): 0 in slow motion, 1 at normal speed.
    void SetTimeWarp(float v);
    float normalTime() const { return normalTime_; }
    // The speed WarpOutTime returns to; it starts at 0, so set it first.
    void SetNormalTime(float normalTime) { normalTime_ = normalTime; }
    // Eases into slow motion, then raises OnTimeWarpedInEvent.
    void WarpInTime();
    // Eases back to normalTime, then raises OnTimeWarpedOutEvent.
    void WarpOutTime();

    Event<float> OnTimeWarpChangedEvent;
    Event<> OnTimeWarpedInEvent;
    Event<> OnTimeWarpedOutEvent;

private:
    void WarpTo(float goal, float duration, Event<>& done);

    static Ref<TimeManager> instance_;
    float normalTime_ = 0.0f;  // the goal of WarpOutTime
    float timeWarp_ = 1.0f;    // the current time scale
};

}  // namespace fw::core
