#pragma once
// The OpenAL Soft output: a sound device, or the loopback device that renders into our own buffer.
// Short clips are uploaded whole, once per clip; streamed clips are fed block by block each frame.
// Our +z-forward world is mirrored on z for OpenAL's -z-forward one; nothing outside this file knows.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/ClipStream.h"

namespace fw {

class OpenALBackend final : public AudioBackend {
public:
    // Null, with one log line, when the device or its context does not open.
    static std::unique_ptr<OpenALBackend> Open(bool loopback, const std::string& deviceName, int sampleRate,
                                               int voices);
    ~OpenALBackend() override;
    OpenALBackend(const OpenALBackend&) = delete;
    OpenALBackend& operator=(const OpenALBackend&) = delete;

    int voiceCapacity() const override { return int(slotCount_); }
    void Start(int slot, const VoiceStart& start) override;
    void Update(int slot, const VoiceParams& params) override;
    void SetPaused(int slot, bool paused) override;
    void Stop(int slot) override;
    void SetListener(const Vector3& position, const Quaternion& rotation, float volume) override;
    void BeginUpdates() override;
    void EndUpdates() override;

    // Loopback only: mixes interleaved stereo float frames of what plays now.
    bool Render(std::span<float> stereoFrames);

    static constexpr int kStreamBuffers = 6;  // ~1.1 s of sound queued per streamed voice at 44.1 kHz

private:
    OpenALBackend() = default;

    struct Slot {
        uint32_t source = 0;
        bool on = false;
        bool streaming = false;
        bool streamEnded = false;       // the file has no more to give
        bool loop = false;
        bool paused = false;
        int rate = 0;                   // the streamed clip's format
        int channels = 1;
        uint32_t buffers[kStreamBuffers] = {};
        ClipStream stream;
    };
    struct Uploaded {
        std::weak_ptr<const AudioClip> clip;
        uint32_t buffer = 0;
    };

    bool MakeCurrent();
    uint32_t BufferFor(const AudioClipPtr& clip);
    void Apply(Slot& s, const VoiceParams& p);
    bool QueueBlock(Slot& s, uint32_t buffer);
    void Refill(Slot& s);
    void Silence(Slot& s);

    void* device_ = nullptr;            // ALCdevice
    void* context_ = nullptr;           // ALCcontext
    bool loopback_ = false;
    void* renderSamples_ = nullptr;     // the extension entry points, by their own types in the .cpp
    void* deferUpdates_ = nullptr;
    void* processUpdates_ = nullptr;
    bool hasSpatialize_ = false;
    bool hasSourceDistanceModel_ = false;
    bool hasFloat32_ = false;
    std::unique_ptr<Slot[]> slots_;    // fixed once open: a slot holds its stream in place
    size_t slotCount_ = 0;
    std::unordered_map<const AudioClip*, Uploaded> uploaded_;
};

}  // namespace fw
