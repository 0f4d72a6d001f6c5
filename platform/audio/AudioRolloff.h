#pragma once
// How a 3D sound fades with distance from the listener.

namespace fw {

enum class AudioRolloff {
    Inverse = 0,  // full volume to minDistance, then minDistance / distance, held from maxDistance on
    Linear = 1,   // full volume to minDistance, falling in a straight line to silence at maxDistance
};

// The gain at a distance, the same curve the OpenAL back end applies.
inline float RolloffGain(AudioRolloff mode, float minDistance, float maxDistance, float distance) {
    if (maxDistance < minDistance) maxDistance = minDistance;
    float d = distance < minDistance ? minDistance : (distance > maxDistance ? maxDistance : distance);
    if (mode == AudioRolloff::Linear) {
        return maxDistance > minDistance ? 1.0f - (d - minDistance) / (maxDistance - minDistance) : 1.0f;
    }
    return d > 0.0f ? minDistance / d : 1.0f;
}

}  // namespace fw
