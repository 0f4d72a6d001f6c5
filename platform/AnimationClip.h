#pragma once
// A keyframe clip: for named descendants of the animated object, local poses at times. Sampling at a
// time sets each track's object to the pose interpolated between its two neighbouring keys.

#include <memory>
#include <string>
#include <vector>

#include "platform/Math.h"

namespace fw {

class Transform;

enum class WrapMode { Once = 0, Loop = 1, ClampForever = 2 };

class AnimationClip {
public:
    struct Key {
        float time = 0;                   // seconds
        Vector3 localPosition{0, 0, 0};
        Quaternion localRotation{1, 0, 0, 0};
    };
    struct Track {
        std::string path;                 // below the animated object, "a/b"; empty: the object itself
        std::vector<Key> keys;            // by time
    };

    std::string name;
    float length = 1.0f;                  // seconds
    WrapMode wrapMode = WrapMode::Once;
    std::vector<Track> tracks;

    // Poses every track's object below root at time seconds (clamped to the clip). Tracks whose
    // object is missing are skipped.
    void SampleAnimation(Transform& root, float time) const;
    // The pose of one track at a time (clamped), for tests and tools.
    static Key Evaluate(const Track& track, float time);
};

using AnimationClipPtr = std::shared_ptr<const AnimationClip>;

}  // namespace fw
