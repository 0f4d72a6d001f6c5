#pragma once
// The engine's audio: mirrors every playing AudioSource, one-shot and point sound to an output once a
// frame, with the pose of the active AudioListener. The output is OpenAL Soft on the sound device, or
// its loopback device rendering into our own buffer (deterministic, for tests), or a recorder of what
// was played, or nothing at all: with no sound device the game goes on silent.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/audio/AudioBackend.h"

namespace fw {

class AudioListener;
class AudioSource;
class OpenALBackend;
class RecordingBackend;

enum class AudioOutput {
    Device = 0,     // the sound card (silent, with one log line, when none opens)
    Loopback = 1,   // OpenAL Soft rendering into RenderLoopback's buffer, never to a speaker
    Recording = 2,  // no sound; every start is recorded for tests
    Silent = 3,     // no sound at all
};

struct AudioOptions {
    AudioOutput output = AudioOutput::Device;
    std::string deviceName;         // empty: the default device
    int loopbackSampleRate = 48000; // frames per second rendered by RenderLoopback
    int voices = 64;                // sounds audible at once
};

class AudioSystem final : public EngineSystem {
public:
    explicit AudioSystem(AudioOptions options = {});
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // After the frame's destructions: starts, updates and retires voices.
    void EndFrame(Engine& engine) override;

    // What it plays through (Silent after a failed device).
    AudioOutput output() const { return output_; }
    bool isAudible() const { return backend_ != nullptr && output_ != AudioOutput::Recording; }
    // The overall volume, 0..1.
    float volume() const { return volume_; }
    void SetVolume(float v) { volume_ = math::Clamp01(v); }
    // Voices in use: clips playing or waiting out their delay, one-shots and point sounds.
    int activeVoiceCount() const { return activeVoices_; }
    int voiceCapacity() const { return int(voices_.size()); }

    // Loopback output: renders interleaved stereo float frames of what plays now. False otherwise.
    bool RenderLoopback(std::span<float> stereoFrames);
    int loopbackSampleRate() const { return options_.loopbackSampleRate; }
    // Recording output: every voice started so far, oldest first. Null otherwise.
    const RecordingBackend* recorder() const;

    // A clip played once at a world point (3D, inverse roll-off from 1 to 500 units).
    void PlayClipAtPoint(AudioClipPtr clip, const Vector3& position, float volume);

    // ---- used by the components ---------------------------------------------------------------
    void OnSourcePlay(AudioSource& source);
    void OnSourceOneShot(AudioSource& source, AudioClipPtr clip, float volumeScale);
    void AddListener(AudioListener& listener);
    void RemoveListener(AudioListener& listener);

private:
    struct Voice {
        VoiceKind kind = VoiceKind::Clip;
        bool used = false;
        bool started = false;         // handed to the backend
        bool paused = false;
        Ref<AudioSource> owner;       // none for a point sound
        uint32_t serial = 0;          // owner's play serial (clip) or stop serial (one-shot)
        AudioClipPtr clip;            // one-shots and point sounds
        double startTime = 0;         // one-shots and point sounds
        float volume = 1.0f;          // one-shot scale, or a point sound's volume
        Vector3 point{0, 0, 0};
    };

    int AllocateVoice();
    void Release(int slot);
    void SyncVoice(int slot, double now, int64_t frame);
    void SyncClip(int slot, const AudioSource& source, double now, int64_t frame);
    void SyncOneShot(int slot, const AudioSource& source, double now, int64_t frame);
    void SyncPointSound(int slot, double now, int64_t frame);
    static VoiceParams ParamsOf(const AudioSource& source);
    void SyncListener();
    void Begin(int slot, const AudioClipPtr& clip, const VoiceParams& params, double offset, double now,
               int64_t frame);

    AudioOptions options_;
    AudioOutput output_;
    std::unique_ptr<AudioBackend> backend_;
    OpenALBackend* openal_ = nullptr;          // backend_, when it is OpenAL
    RecordingBackend* recording_ = nullptr;    // backend_, when it records
    std::vector<Voice> voices_;                // fixed size: nothing allocates while playing
    int activeVoices_ = 0;
    std::vector<Ref<AudioListener>> listeners_;  // enabled ones, the last is active
    float volume_ = 1.0f;
    bool warnedFull_ = false;
};

}  // namespace fw
