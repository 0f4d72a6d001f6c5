#include "core/TimeManager.h"

#include <cmath>
#include <string>

#include "platform/Engine.h"
#include "platform/Log.h"

namespace fw::core {

Ref<TimeManager> TimeManager::instance_;

void TimeManager::Awake() { instance_ = this; }

void TimeManager::OnDestroy() {
    if (instance_.get() == this) instance_.reset();
}

void TimeManager::SetTimeWarp(float v) {
    if (!std::isfinite(v)) {
        Log::Warning("TimeManager: ignoring a time warp of " + std::to_string(v));
        return;
    }
    Engine& e = engine();
    e.SetTimeScale(v);
    // The engine refuses negative scales, so the step follows the scale it actually took.
    e.time().fixedDeltaTime = e.time().timeScale * kPhysicsStepAtNormalTime;
    timeWarp_ = v;
    OnTimeWarpChangedEvent.Raise((v - kSlowTime) / (1.0f - kSlowTime));
}

void TimeManager::WarpInTime() { WarpTo(kSlowTime, kWarpInDuration, OnTimeWarpedInEvent); }

void TimeManager::WarpOutTime() { WarpTo(normalTime_, kWarpOutDuration, OnTimeWarpedOutEvent); }

void TimeManager::WarpTo(float goal, float duration, Event<>& done) {
    // Real time: a warp measured in the game time it changes would stretch as it slows, and one
    // starting from a stopped clock would never finish. The tween belongs to this component and
    // dies with it, so its calls never outlive this.
    engine().tweens().Float(
        gameObject(), this, "timeWarp", [this] { return timeWarp(); }, [this](float v) { SetTimeWarp(v); }, goal,
        {.duration = duration, .ease = Ease::Linear, .onComplete = [&done] { done.Raise(); }, .ignoreTimeScale = true});
}

}  // namespace fw::core
