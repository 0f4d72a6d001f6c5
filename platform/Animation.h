#pragma once
// Plays or samples keyframe clips on its object. Each clip has a state: enabled, time, speed and wrap
// mode. Playing advances the enabled states every frame; a state can also be set to a normalised
// time and sampled once.

#include <string>
#include <string_view>
#include <vector>

#include "platform/AnimationClip.h"
#include "platform/Component.h"

namespace fw {

class Animation : public Component {
public:
    struct State {
        AnimationClipPtr clip;
        bool enabled = false;
        float time = 0;                    // seconds into the clip
        float speed = 1;
        WrapMode wrapMode = WrapMode::Once;
        float length() const { return clip ? clip->length : 0.0f; }
        float normalizedTime() const { return length() > 0 ? time / length() : 0.0f; }
        void SetNormalizedTime(float t) { time = t * length(); }
    };

    // ---- hooks --------------------------------------------------------------------------------
    void Update() override;  // advances and applies the enabled states

    // ---- operations ---------------------------------------------------------------------------
    void AddClip(AnimationClipPtr clip);
    // The state of a clip by name, or null.
    State* GetState(std::string_view name);
    // Enables one state from its start, disabling the others; false for an unknown clip.
    bool Play(std::string_view name);
    void Stop();
    // Applies every enabled state at its time, once.
    void Sample();
    bool isPlaying() const;
    // Every clip's clock back to its start (the pose follows on the next sample).
    void Rewind();
    std::vector<State>& states() { return states_; }

    WrapMode wrapMode = WrapMode::Once;  // given to clips added from now on

private:
    std::vector<State> states_;
};

}  // namespace fw
