#pragma once
// An output with no sound: it records every voice it was asked to start, and knows which are on,
// so that tests can assert on what the game played without a device.

#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"

namespace fw {

struct PlayRecord {
    std::string clip;                 // the clip's name (its resource path when loaded by path)
    VoiceKind kind = VoiceKind::Clip;
    float volume = 1.0f;              // gain before distance roll-off
    float pitch = 1.0f;
    bool loop = false;
    bool spatial = false;
    Vector3 position{0, 0, 0};        // world position at the start
    float minDistance = 1.0f;
    float maxDistance = 500.0f;
    double offset = 0;                // seconds into the clip it began at
    double time = 0;                  // real time of the frame it started in
    int64_t frame = 0;                // that frame's count
};

class RecordingBackend final : public AudioBackend {
public:
    explicit RecordingBackend(int voices);

    int voiceCapacity() const override { return int(on_.size()); }
    void Start(int slot, const VoiceStart& start) override;
    void Update(int slot, const VoiceParams& params) override;
    void SetPaused(int slot, bool paused) override;
    void Stop(int slot) override;
    void SetListener(const Vector3& position, const Quaternion& rotation, float volume) override;

    const std::vector<PlayRecord>& plays() const { return plays_; }
    // Voices the system has started and not stopped yet.
    int soundingCount() const;
    // The latest parameters of a voice that sounds, by the clip it plays; null if none does.
    const VoiceParams* Sounding(const std::string& clip) const;
    bool isPaused(const std::string& clip) const;
    const Vector3& listenerPosition() const { return listenerPosition_; }
    const Quaternion& listenerRotation() const { return listenerRotation_; }
    void Clear() { plays_.clear(); }

private:
    struct Slot {
        bool on = false;
        bool paused = false;
        std::string clip;
        VoiceParams params;
    };
    std::vector<Slot> on_;
    std::vector<PlayRecord> plays_;
    Vector3 listenerPosition_{0, 0, 0};
    Quaternion listenerRotation_{1, 0, 0, 0};
};

}  // namespace fw
