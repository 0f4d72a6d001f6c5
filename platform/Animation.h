#pragma once
// Keyframed clips that move their object along a path: local position and rotation keys, played at
// a speed, once or in a loop, sampled by time or by normalised time. The Animation component plays
// its clips every frame (Update) and sets its own object's local pose.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace fw {

enum class WrapMode { Once = 0, Loop = 1 };

struct AnimationKey {
    float time = 0;                          // seconds from the clip's start
    Vector3 position{0, 0, 0};               // local position
    Quaternion rotation{1, 0, 0, 0};         // local rotation
};

class AnimationClip {
public:
    std::string name;
    std::vector<AnimationKey> keys;          // ascending times
    WrapMode wrapMode = WrapMode::Once;

    // Seconds from the first key to the last; 0 with fewer than two keys.
    float length() const;
    // The pose at a time, clamped to the clip (linear positions, spherical rotations).
    void Sample(float time, Vector3& position, Quaternion& rotation) const;
};
using AnimationClipPtr = std::shared_ptr<const AnimationClip>;

// One clip on an Animation with its own clock.
struct AnimationState {
    AnimationClipPtr clip;
    float time = 0;                          // seconds into the clip
    float speed = 1;                         // clock rate; 0 holds the pose
    WrapMode wrapMode = WrapMode::Once;      // copied from the clip when added
    bool playing = false;

    float normalizedTime() const;
};

class Animation : public Component {
public:
    // ---- hooks --------------------------------------------------------------------------------
    void Start() override;   // plays the first clip when playAutomatically is set
    void Update() override;  // advances the playing clips and poses the object

    // ---- operations ---------------------------------------------------------------------------
    AnimationState& AddClip(AnimationClipPtr clip);
    // Plays the clip of that name (the first one for an empty name) from where its clock stands,
    // stopping the others. False when there is no such clip.
    bool Play(std::string_view name = {});
    void Stop();
    // Every clock back to 0 (the pose is set on the next play or sample).
    void Rewind();
    bool IsPlaying() const;
    // Poses the object at a fraction of the clip of that name (first for empty), without playing it.
    void Sample(float normalizedTime, std::string_view name = {});
    AnimationState* GetState(std::string_view name = {});
    std::vector<AnimationState>& states() { return states_; }

    bool playAutomatically = false;

private:
    void Apply(const AnimationState& state);

    std::vector<AnimationState> states_;
};

}  // namespace fw
