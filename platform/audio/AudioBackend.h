#pragma once
// What the audio system asks of an output: voices in fixed slots, started, updated each frame,
// paused and stopped, and one listener. Implemented by OpenAL Soft and by the recorder for tests.

#include <cstdint>

#include "platform/Math.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioRolloff.h"

namespace fw {

// Everything about a voice that may change from frame to frame.
struct VoiceParams {
    float gain = 1.0f;              // 0..1 before distance roll-off
    float pitch = 1.0f;
    bool loop = false;
    bool spatial = false;           // false: flat, at the listener
    Vector3 position{0, 0, 0};      // world, for a spatial voice
    AudioRolloff rolloff = AudioRolloff::Inverse;
    float minDistance = 1.0f;
    float maxDistance = 500.0f;
};

enum class VoiceKind { Clip = 0, OneShot = 1, AtPoint = 2 };

struct VoiceStart {
    AudioClipPtr clip;
    VoiceParams params;
    VoiceKind kind = VoiceKind::Clip;
    double offset = 0;              // seconds into the clip to begin at
    double time = 0;                // real time of the frame it starts in
    int64_t frame = 0;              // frame count of that frame
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual int voiceCapacity() const = 0;
    virtual void Start(int slot, const VoiceStart& start) = 0;
    virtual void Update(int slot, const VoiceParams& params) = 0;
    virtual void SetPaused(int slot, bool paused) = 0;
    virtual void Stop(int slot) = 0;
    virtual void SetListener(const Vector3& position, const Quaternion& rotation, float volume) = 0;
    // Once a frame, around the updates: lets the output apply them together.
    virtual void BeginUpdates() {}
    virtual void EndUpdates() {}
};

}  // namespace fw
