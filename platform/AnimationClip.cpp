/*
 * Poses objects from keyed tracks: positions are interpolated linearly, rotations spherically.
 * SampleAnimation clamps the time to the clip, then evaluates each track whose object it finds and
 * overwrites that object's local pose.
 */
#include "platform/AnimationClip.h"

#include "platform/Transform.h"

namespace fw {

AnimationClip::Key AnimationClip::Evaluate(const Track& track, float time) {
    if (track.keys.empty()) return {};
    if (time <= track.keys.front().time) return track.keys.front();
    if (time >= track.keys.back().time) return track.keys.back();
    // Stops at the first key not before the time; the checks above ensure that a key precedes it.
    // With keys at 1 and 3, time 1.5 gives u = 0.25.
    for (size_t i = 1; i < track.keys.size(); ++i) {
        const Key& b = track.keys[i];
        if (time > b.time) continue;
        const Key& a = track.keys[i - 1];
        const float span = b.time - a.time;
        const float u = span > 0.0f ? (time - a.time) / span : 1.0f;
        return {time, math::Lerp(a.localPosition, b.localPosition, u), math::Slerp(a.localRotation, b.localRotation, u)};
    }
    return track.keys.back();
}

void AnimationClip::SampleAnimation(Transform& root, float time) const {
    const float t = math::Clamp(time, 0.0f, length);
    for (const Track& track : tracks) {
        Transform* target = track.path.empty() ? &root : root.Find(track.path);
        if (!target) continue;
        const Key k = Evaluate(track, t);
        target->SetLocalPosition(k.localPosition);
        target->SetLocalRotation(k.localRotation);
    }
}

}  // namespace fw
