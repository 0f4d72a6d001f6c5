/*
 * Keeps one state for each added clip and turns the enabled ones into poses. Update moves their
 * clocks by the frame time, wraps or ends them, and then samples. States are applied in the order
 * they were added, so the later one wins where two pose the same object.
 */
#include "platform/Animation.h"

#include <cmath>

#include "platform/GameObject.h"
#include "platform/Time.h"

namespace fw {

void Animation::AddClip(AnimationClipPtr clip) {
    if (!clip) return;
    State s;
    s.wrapMode = wrapMode;
    s.clip = std::move(clip);
    states_.push_back(std::move(s));
}

// The pointer leads into states_, so a later AddClip may leave it dangling.
Animation::State* Animation::GetState(std::string_view name) {
    for (State& s : states_) {
        if (s.clip->name == name) return &s;
    }
    return nullptr;
}

bool Animation::Play(std::string_view name) {
    State* chosen = GetState(name);
    if (!chosen) return false;
    for (State& s : states_) s.enabled = false;
    chosen->enabled = true;
    chosen->time = 0;
    return true;
}

void Animation::Stop() {
    for (State& s : states_) s.enabled = false;
}

bool Animation::isPlaying() const {
    for (const State& s : states_) {
        if (s.enabled) return true;
    }
    return false;
}

void Animation::Rewind() {
    for (State& s : states_) s.time = 0.0f;
}

void Animation::Sample() {
    for (const State& s : states_) {
        if (s.enabled) s.clip->SampleAnimation(transform(), s.time);
    }
}

void Animation::Update() {
    const float dt = time().deltaTime;
    for (State& s : states_) {
        if (!s.enabled || s.speed == 0.0f) continue;
        s.time += dt * s.speed;
        const float len = s.length();
        if (s.wrapMode == WrapMode::Loop && len > 0.0f) {
            // fmod keeps the sign, so backward play needs the added length: with len 2, -0.5
            // becomes 1.5.
            s.time = std::fmod(s.time, len);
            if (s.time < 0.0f) s.time += len;
        } else if (s.wrapMode == WrapMode::Once && s.time >= len) {
            // Applies the end pose here because Sample skips disabled states.
            s.clip->SampleAnimation(transform(), len);
            s.enabled = false;
            continue;
        }
    }
    Sample();
}

}  // namespace fw
