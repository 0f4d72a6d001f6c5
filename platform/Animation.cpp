#include "platform/Animation.h"

#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/Transform.h"

namespace fw {

float AnimationClip::length() const {
    if (keys.size() < 2) return 0.0f;
    return keys.back().time - keys.front().time;
}

void AnimationClip::Sample(float time, Vector3& position, Quaternion& rotation) const {
    if (keys.empty()) return;
    const float t = keys.front().time + math::Clamp(time, 0.0f, length());
    size_t i = 1;
    while (i < keys.size() && keys[i].time < t) ++i;
    if (i >= keys.size()) {
        position = keys.back().position;
        rotation = keys.back().rotation;
        return;
    }
    const AnimationKey& a = keys[i - 1];
    const AnimationKey& b = keys[i];
    const float span = b.time - a.time;
    const float u = span > 0.0f ? (t - a.time) / span : 1.0f;
    position = math::Lerp(a.position, b.position, u);
    rotation = math::Slerp(a.rotation, b.rotation, u);
}

float AnimationState::normalizedTime() const {
    const float len = clip ? clip->length() : 0.0f;
    return len > 0.0f ? time / len : 0.0f;
}

void Animation::Start() {
    if (playAutomatically && !states_.empty()) Play();
}

void Animation::Update() {
    const float dt = time().deltaTime;
    for (AnimationState& s : states_) {
        if (!s.playing || !s.clip) continue;
        const float len = s.clip->length();
        s.time += dt * s.speed;
        if (s.wrapMode == WrapMode::Loop) {
            s.time = len > 0.0f ? math::Repeat(s.time, len) : 0.0f;
        } else if (s.time >= len) {
            s.time = len;
            s.playing = false;
        } else if (s.time < 0.0f) {
            s.time = 0.0f;
            s.playing = false;
        }
        Apply(s);
    }
}

AnimationState& Animation::AddClip(AnimationClipPtr clip) {
    AnimationState s;
    s.wrapMode = clip ? clip->wrapMode : WrapMode::Once;
    s.clip = std::move(clip);
    states_.push_back(std::move(s));
    return states_.back();
}

AnimationState* Animation::GetState(std::string_view name) {
    for (AnimationState& s : states_) {
        if (name.empty() || (s.clip && s.clip->name == name)) return &s;
    }
    return nullptr;
}

bool Animation::Play(std::string_view name) {
    AnimationState* chosen = GetState(name);
    if (!chosen) return false;
    for (AnimationState& s : states_) s.playing = false;
    chosen->playing = true;
    Apply(*chosen);
    return true;
}

void Animation::Stop() {
    for (AnimationState& s : states_) s.playing = false;
}

void Animation::Rewind() {
    for (AnimationState& s : states_) s.time = 0.0f;
}

bool Animation::IsPlaying() const {
    for (const AnimationState& s : states_) {
        if (s.playing) return true;
    }
    return false;
}

void Animation::Sample(float normalizedTime, std::string_view name) {
    AnimationState* s = GetState(name);
    if (!s || !s->clip) return;
    s->time = math::Clamp01(normalizedTime) * s->clip->length();
    Apply(*s);
}

void Animation::Apply(const AnimationState& state) {
    if (!state.clip || state.clip->keys.empty()) return;
    Vector3 p = transform().localPosition();
    Quaternion q = transform().localRotation();
    state.clip->Sample(state.time, p, q);
    transform().SetLocalPosition(p);
    transform().SetLocalRotation(q);
}

}  // namespace fw
