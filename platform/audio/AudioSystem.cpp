/*
 * Keeps a fixed table of voices and brings the output into line with it once a frame. Components
 * only reserve or mark slots between frames; EndFrame then places the listener and walks the used
 * slots, starting, updating or releasing each one. Whether a sound is over is decided from the
 * engine's clock and the owner's serials, not by asking the backend, so voices come and go the
 * same way with no backend at all. A slot number means the same voice here and in the backend.
 */
#include "platform/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/OpenALBackend.h"
#include "platform/audio/RecordingBackend.h"

namespace fw {
namespace {

constexpr double kUnset = -1.0;  // a one-shot's start time before its first frame

}  // namespace

AudioSystem::AudioSystem(AudioOptions options) : options_(std::move(options)), output_(options_.output) {
    int voices = std::clamp(options_.voices, 1, 256);
    switch (output_) {
        case AudioOutput::Device:
        case AudioOutput::Loopback: {
            auto al = OpenALBackend::Open(output_ == AudioOutput::Loopback, options_.deviceName,
                                          options_.loopbackSampleRate, voices);
            if (al) {
                // Taken before the move below, which leaves al empty; backend_ keeps the
                // ownership.
                openal_ = al.get();
                // The backend may have got fewer voices than asked for, and the table must not
                // hand out slots it lacks.
                voices = al->voiceCapacity();
                backend_ = std::move(al);
            } else {
                output_ = AudioOutput::Silent;  // the one line is written by Open
            }
            break;
        }
        case AudioOutput::Recording: {
            auto rec = std::make_unique<RecordingBackend>(voices);
            recording_ = rec.get();
            backend_ = std::move(rec);
            break;
        }
        case AudioOutput::Silent: break;
    }
    voices_.resize(size_t(voices));
    listeners_.reserve(8);
}

AudioSystem::~AudioSystem() {
    if (backend_) {
        for (size_t i = 0; i < voices_.size(); ++i) {
            if (voices_[i].started) backend_->Stop(int(i));
        }
    }
}

bool AudioSystem::RenderLoopback(std::span<float> stereoFrames) {
    if (!openal_ || output_ != AudioOutput::Loopback) return false;
    return openal_->Render(stereoFrames);
}

const RecordingBackend* AudioSystem::recorder() const { return recording_; }

// ---- voices -------------------------------------------------------------------------------------

int AudioSystem::AllocateVoice() {
    // The first free slot wins, and it is reset so that nothing of its previous sound carries
    // over. A sound already playing is never cut off to make room.
    for (size_t i = 0; i < voices_.size(); ++i) {
        if (!voices_[i].used) {
            voices_[i] = Voice{};
            voices_[i].used = true;
            ++activeVoices_;
            return int(i);
        }
    }
    // Logged once in the system's lifetime, however often the table fills up again.
    if (!warnedFull_) {
        warnedFull_ = true;
        Log::Warning("Audio: more than " + std::to_string(voices_.size()) +
                     " sounds at once; the newest ones stay silent");
    }
    return -1;
}

void AudioSystem::Release(int slot) {
    Voice& v = voices_[size_t(slot)];
    // Releasing a free slot does nothing, which keeps activeVoices_ equal to the number of used
    // slots.
    if (!v.used) return;
    if (v.started && backend_) backend_->Stop(slot);
    v = Voice{};
    --activeVoices_;
}

void AudioSystem::OnSourcePlay(AudioSource& source) {
    int slot = source.voiceSlot_;
    // The source's slot number may be out of date, as its voice can have been released and given
    // to another sound; it counts only if the slot still holds this source's clip.
    bool reuse = slot >= 0 && slot < int(voices_.size()) && voices_[size_t(slot)].used &&
                 voices_[size_t(slot)].kind == VoiceKind::Clip && voices_[size_t(slot)].owner == &source;
    if (reuse) {
        // Restarted: the next frame starts it afresh.
        Voice& v = voices_[size_t(slot)];
        if (v.started && backend_) backend_->Stop(slot);
        v.started = false;
        v.paused = false;
    } else {
        slot = AllocateVoice();
        if (slot < 0) return;
    }
    Voice& v = voices_[size_t(slot)];
    v.kind = VoiceKind::Clip;
    v.owner = &source;
    // From here on the voice lives as long as the source keeps this serial; a later Stop changes
    // it and SyncVoice releases the slot.
    v.serial = source.playSerial_;
    source.voiceSlot_ = slot;
}

void AudioSystem::OnSourceOneShot(AudioSource& source, AudioClipPtr clip, float volumeScale) {
    int slot = AllocateVoice();
    if (slot < 0) return;
    Voice& v = voices_[size_t(slot)];
    v.kind = VoiceKind::OneShot;
    v.owner = &source;
    // Tied to the stop serial rather than the play serial, so playing the clip again leaves its
    // one-shots sounding.
    v.serial = source.stopSerial_;
    v.clip = std::move(clip);
    v.volume = volumeScale;
    v.startTime = kUnset;
}

void AudioSystem::PlayClipAtPoint(AudioClipPtr clip, const Vector3& position, float volume) {
    if (!clip) return;
    int slot = AllocateVoice();
    if (slot < 0) return;
    Voice& v = voices_[size_t(slot)];
    v.kind = VoiceKind::AtPoint;
    v.clip = std::move(clip);
    v.volume = math::Clamp01(volume);
    v.point = position;
    v.startTime = kUnset;
}

void AudioSystem::AddListener(AudioListener& listener) {
    // Removing it first keeps the list free of duplicates and moves a listener added again to the
    // end, where it becomes the active one.
    RemoveListener(listener);
    listeners_.emplace_back(&listener);
}

void AudioSystem::RemoveListener(AudioListener& listener) {
    // References that have gone null are dropped along the way.
    std::erase_if(listeners_, [&](const Ref<AudioListener>& r) { return !r || r == &listener; });
}

// ---- the frame ----------------------------------------------------------------------------------

void AudioSystem::EndFrame(Engine& engine) {
    const double now = engine.time().unscaledTime;
    const int64_t frame = engine.time().frameCount;
    // Brackets the listener and voice changes, so that a backend able to do so can apply them
    // together.
    if (backend_) backend_->BeginUpdates();
    SyncListener();
    for (size_t i = 0; i < voices_.size(); ++i) {
        if (voices_[i].used) SyncVoice(int(i), now, frame);
    }
    if (backend_) backend_->EndUpdates();
}

void AudioSystem::SyncListener() {
    if (!backend_) return;
    AudioListener* active = nullptr;
    // Searched from the newest back, passing over any that are gone or not active.
    for (auto it = listeners_.rbegin(); it != listeners_.rend() && !active; ++it) {
        if (AudioListener* l = it->get(); l && l->isActiveAndEnabled()) active = l;
    }
    if (!active) return;  // keeps the last pose
    const Transform& t = active->transform();
    backend_->SetListener(t.position(), t.rotation(), volume_);
}

void AudioSystem::Begin(int slot, const AudioClipPtr& clip, const VoiceParams& params, double offset, double now,
                        int64_t frame) {
    Voice& v = voices_[size_t(slot)];
    // Set even without a backend, so that silent output times and retires voices as an audible one
    // would.
    v.started = true;
    if (!backend_) return;
    VoiceStart start;
    start.clip = clip;
    start.params = params;
    start.kind = v.kind;
    start.offset = offset;
    start.time = now;
    start.frame = frame;
    backend_->Start(slot, start);
}

void AudioSystem::SyncVoice(int slot, double now, int64_t frame) {
    Voice& v = voices_[size_t(slot)];
    if (v.kind == VoiceKind::AtPoint) {
        SyncPointSound(slot, now, frame);
        return;
    }
    // Clips and one-shots follow their player; gone, stopped or disabled ends them.
    AudioSource* src = v.owner.get();
    // A clip must match the play serial and a one-shot the stop serial. The 0 for a missing owner
    // is never relied on, as the test below checks the owner first.
    const uint32_t serial = v.kind == VoiceKind::Clip ? (src ? src->playSerial_ : 0) : (src ? src->stopSerial_ : 0);
    if (!src || serial != v.serial) {
        Release(slot);
    } else if (v.kind == VoiceKind::Clip) {
        SyncClip(slot, *src, now, frame);
    } else {
        SyncOneShot(slot, *src, now, frame);
    }
}

VoiceParams AudioSystem::ParamsOf(const AudioSource& src) {
    VoiceParams p;
    p.gain = src.effectiveVolume();
    p.pitch = src.pitch_;
    p.loop = src.loop_;
    p.spatial = src.spatial_;
    p.position = src.transform().position();
    p.rolloff = src.rolloff_;
    p.minDistance = src.minDistance_;
    p.maxDistance = src.maxDistance_;
    return p;
}

void AudioSystem::SyncPointSound(int slot, double now, int64_t frame) {
    Voice& v = voices_[size_t(slot)];
    // The clock starts at the first sync rather than at the request, so the sound is heard from
    // its beginning.
    if (v.startTime == kUnset) v.startTime = now;
    if (v.started) {
        if (now - v.startTime >= v.clip->length()) Release(slot);
        return;  // a point sound never moves
    }
    VoiceParams p;
    p.gain = v.volume;
    p.spatial = true;
    p.position = v.point;
    Begin(slot, v.clip, p, 0.0, now, frame);
}

void AudioSystem::SyncOneShot(int slot, const AudioSource& src, double now, int64_t frame) {
    Voice& v = voices_[size_t(slot)];
    if (v.startTime == kUnset) v.startTime = now;
    // Uses the pitch of the moment: a 3 s clip at pitch 2 is over after 1.5 s. Looping on the
    // source does not prolong it.
    if (v.started && (now - v.startTime) * src.pitch_ >= v.clip->length()) {
        Release(slot);
        return;
    }
    VoiceParams p = ParamsOf(src);
    p.loop = false;
    // Scales the source's current volume: 0.5 on the source and 0.5 on the one-shot give 0.25, and
    // muting the source silences it too.
    p.gain *= v.volume;
    if (!v.started) {
        Begin(slot, v.clip, p, 0.0, now, frame);
    } else if (backend_) {
        backend_->Update(slot, p);
    }
}

void AudioSystem::SyncClip(int slot, const AudioSource& src, double now, int64_t frame) {
    Voice& v = voices_[size_t(slot)];
    const bool paused = src.isPaused();
    if (!paused && !src.isPlaying()) {
        Release(slot);  // ran to its end
        return;
    }
    // The slot stays reserved through the delay, so a waiting sound counts towards the voice
    // limit.
    if (src.Elapsed(now) < 0.0) return;  // still waiting out its delay
    const VoiceParams p = ParamsOf(src);
    if (!v.started) {
        const double len = src.clip_->length();
        // Frames rarely fall exactly on the start time. If the delay ended 0.02 s ago, the clip
        // begins 0.02 s in at pitch 1, in step with the source's own clock.
        double offset = src.ClipPosition(now);
        if (p.loop && len > 0.0) offset = std::fmod(offset, len);
        v.clip = src.clip_;  // held while the backend plays it
        Begin(slot, v.clip, p, offset, now, frame);
        // Starting sets the voice playing, so a clip paused before it was ever handed over must be
        // paused straight afterwards.
        if (paused && backend_) backend_->SetPaused(slot, true);
        v.paused = paused;
        return;
    }
    if (paused != v.paused) {
        v.paused = paused;
        if (backend_) backend_->SetPaused(slot, paused);
    }
    // A paused voice gets no updates; settings changed meanwhile reach it in the frame it resumes,
    // since the un-pausing above comes first.
    if (!paused && backend_) backend_->Update(slot, p);
}

}  // namespace fw
