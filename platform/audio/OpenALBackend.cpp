/*
 * Plays voices through OpenAL, one source per slot, on a sound device or a loopback device that
 * renders on request. Start attaches a resident clip's shared buffer, uploaded on first use, or
 * opens a stream and queues its first blocks. Update then reapplies the settings and refills
 * streams, so a streamed voice needs it regularly to keep sounding. Stop detaches and frees what
 * Start set up, leaving the source ready for the next sound. Calls go to the current context, so
 * the methods make their own current first.
 */
#include "platform/audio/OpenALBackend.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "platform/Log.h"
#include "platform/QuietStderr.h"

namespace fw {
namespace {

ALCdevice* Dev(void* p) { return static_cast<ALCdevice*>(p); }
ALCcontext* Ctx(void* p) { return static_cast<ALCcontext*>(p); }

// Our world is +z forward, OpenAL's is -z forward: mirror z on the way in.
void ToAL(const Vector3& v, ALfloat out[3]) {
    // Positions and directions both pass through here: (1, 2, 3) becomes (1, 2, -3).
    out[0] = v.x;
    out[1] = v.y;
    out[2] = -v.z;
}

std::string DeviceLabel(const std::string& name) { return name.empty() ? "the default device" : "\"" + name + "\""; }

}  // namespace

std::unique_ptr<OpenALBackend> OpenALBackend::Open(bool loopback, const std::string& deviceName, int sampleRate,
                                                   int voices) {
    const char* silent = "; the game goes on without sound";
    // Owned from the start, so each early return below runs the destructor, which copes with a
    // missing context or device.
    std::unique_ptr<OpenALBackend> b(new OpenALBackend());
    b->loopback_ = loopback;
    std::vector<ALCint> attrs;
    if (loopback) {
        if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
            Log::Warning(std::string("Audio: OpenAL has no loopback device") + silent);
            return nullptr;
        }
        // Extension functions have to be looked up by name; if either is missing, the device stays
        // null and the check below reports it.
        auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
        b->renderSamples_ = alcGetProcAddress(nullptr, "alcRenderSamplesSOFT");
        b->device_ = open && b->renderSamples_ ? open(deviceName.empty() ? nullptr : deviceName.c_str()) : nullptr;
        // A fixed format with nothing adaptive in the way, so that a render can be measured.
        attrs = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                 ALC_FREQUENCY, sampleRate, ALC_HRTF_SOFT, ALC_FALSE, ALC_OUTPUT_LIMITER_SOFT, ALC_FALSE};
    } else {
        // Without a sound card the probing prints a dozen lines of its own before the one below;
        // ALSOFT_LOGLEVEL asks to see them.
        std::optional<QuietStderr> quiet;
        // Lasts only to the end of this block, so it is gone before the warnings below are logged.
        if (!std::getenv("ALSOFT_LOGLEVEL")) quiet.emplace();
        b->device_ = alcOpenDevice(deviceName.empty() ? nullptr : deviceName.c_str());
    }
    if (!b->device_) {
        Log::Warning("Audio: no sound device could be opened (" + DeviceLabel(deviceName) + ")" + silent);
        return nullptr;
    }
    // OpenAL reads the attributes up to a zero; for a real device the list is just this
    // terminator.
    attrs.push_back(0);
    b->context_ = alcCreateContext(Dev(b->device_), attrs.data());
    if (!b->context_ || !alcMakeContextCurrent(Ctx(b->context_))) {
        Log::Warning("Audio: the sound device " + DeviceLabel(deviceName) + " would not start (ALC error " +
                     std::to_string(alcGetError(Dev(b->device_))) + ")" + silent);
        return nullptr;  // the destructor closes what opened
    }

    // These queries need a current context, so they cannot come before the one above is made
    // current.
    b->hasSpatialize_ = alIsExtensionPresent("AL_SOFT_source_spatialize");
    b->hasSourceDistanceModel_ = alIsExtensionPresent("AL_EXT_source_distance_model");
    b->hasFloat32_ = alIsExtensionPresent("AL_EXT_FLOAT32");
    if (alIsExtensionPresent("AL_SOFT_deferred_updates")) {
        b->deferUpdates_ = alGetProcAddress("alDeferUpdatesSOFT");
        b->processUpdates_ = alGetProcAddress("alProcessUpdatesSOFT");
    }
    if (b->hasSourceDistanceModel_) {
        alEnable(AL_SOURCE_DISTANCE_MODEL);
    }
    // The model for sources without one of their own. Where the per-source extension is absent, it
    // applies to linear sounds as well.
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    // Clears earlier errors, so that the first check in the loop below sees only its own source.
    alGetError();

    b->slots_ = std::make_unique<Slot[]>(size_t(voices));
    for (; b->slotCount_ < size_t(voices); ++b->slotCount_) {
        ALuint src = 0;
        alGenSources(1, &src);
        // The device sets the real limit: if 64 are asked for and the 33rd is refused, slotCount_
        // stays at 32 and that becomes the capacity.
        if (alGetError() != AL_NO_ERROR) break;
        b->slots_[b->slotCount_].source = src;
    }
    if (b->slotCount_ == 0) {
        Log::Warning("Audio: the sound device " + DeviceLabel(deviceName) + " gave no voices" + silent);
        return nullptr;
    }
    return b;
}

OpenALBackend::~OpenALBackend() {
    if (context_) {
        if (MakeCurrent()) {
            // Order matters: OpenAL refuses to delete a buffer still attached to a source, so
            // sources are stopped and deleted before the shared buffers, then the context goes,
            // and the device last.
            for (size_t i = 0; i < slotCount_; ++i) {
                Stop(int(i));
                if (slots_[i].source) alDeleteSources(1, &slots_[i].source);
            }
            for (auto& [clip, up] : uploaded_) alDeleteBuffers(1, &up.buffer);
        }
        if (alcGetCurrentContext() == Ctx(context_)) alcMakeContextCurrent(nullptr);
        alcDestroyContext(Ctx(context_));
    }
    if (device_) alcCloseDevice(Dev(device_));
}

bool OpenALBackend::MakeCurrent() {
    // Two engines may each hold an OpenAL context (tests do): talk to our own.
    if (alcGetCurrentContext() == Ctx(context_)) return true;
    return alcMakeContextCurrent(Ctx(context_)) == ALC_TRUE;
}

// Gives the one buffer that all voices of a resident clip share, uploading the samples on first
// use. Returns 0 on failure, which Start takes as nothing to play.
uint32_t OpenALBackend::BufferFor(const AudioClipPtr& clip) {
    auto it = uploaded_.find(clip.get());
    if (it != uploaded_.end()) {
        if (it->second.clip.lock() == clip) return it->second.buffer;
        alDeleteBuffers(1, &it->second.buffer);  // a freed clip's address, reused
        uploaded_.erase(it);
    }
    // Clips nobody holds any more give their buffers back.
    std::erase_if(uploaded_, [](auto& entry) {
        if (!entry.second.clip.expired()) return false;
        // The audio system keeps hold of a voice's clip until the voice is stopped, so an expired
        // clip's buffer is no longer attached to a source and can be deleted.
        alDeleteBuffers(1, &entry.second.buffer);
        return true;
    });
    alGetError();  // so that the check below sees this upload's errors only
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    const bool stereo = clip->channels() == 2;
    const ALsizei rate = clip->sampleRate();
    if (clip->format() == SampleFormat::Float32 && hasFloat32_) {
        const auto& f = clip->samplesFloat();
        alBufferData(buffer, stereo ? AL_FORMAT_STEREO_FLOAT32 : AL_FORMAT_MONO_FLOAT32, f.data(),
                     ALsizei(f.size() * sizeof(float)), rate);
    } else if (clip->format() == SampleFormat::Float32) {
        // Without float support the samples are clamped and scaled to 16 bits: 0.5 becomes 16384
        // and 1.5 is held at 32767.
        std::vector<int16_t> converted(clip->samplesFloat().size());
        for (size_t i = 0; i < converted.size(); ++i) {
            converted[i] = int16_t(std::lround(std::clamp(clip->samplesFloat()[i], -1.0f, 1.0f) * 32767.0f));
        }
        alBufferData(buffer, stereo ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, converted.data(),
                     ALsizei(converted.size() * sizeof(int16_t)), rate);
    } else {
        const auto& s = clip->samples16();
        alBufferData(buffer, stereo ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, s.data(),
                     ALsizei(s.size() * sizeof(int16_t)), rate);
    }
    if (alGetError() != AL_NO_ERROR) {
        Log::Error("Audio: OpenAL would not take the clip \"" + clip->name() + "\"");
        alDeleteBuffers(1, &buffer);
        return 0;
    }
    // The entry does not keep the clip alive; that is how the checks above can tell that it is
    // gone.
    uploaded_[clip.get()] = Uploaded{clip, buffer};
    return buffer;
}

void OpenALBackend::Apply(Slot& s, const VoiceParams& p) {
    const ALuint src = s.source;
    alSourcef(src, AL_GAIN, p.gain);
    alSourcef(src, AL_PITCH, p.pitch);
    // A stream loops by wrapping in its file reader. With AL_LOOPING set, OpenAL would repeat the
    // queued blocks and never report them as processed, so no new ones would be read.
    alSourcei(src, AL_LOOPING, !s.streaming && p.loop ? AL_TRUE : AL_FALSE);
    s.loop = p.loop;
    if (p.spatial) {
        ALfloat pos[3];
        ToAL(p.position, pos);
        alSourcei(src, AL_SOURCE_RELATIVE, AL_FALSE);
        alSourcefv(src, AL_POSITION, pos);
        alSourcef(src, AL_REFERENCE_DISTANCE, p.minDistance);
        alSourcef(src, AL_MAX_DISTANCE, std::max(p.minDistance, p.maxDistance));
        // Set again each time, because the source may last have played a flat sound, which leaves
        // it at 0.
        alSourcef(src, AL_ROLLOFF_FACTOR, 1.0f);
        if (hasSourceDistanceModel_) {
            alSourcei(src, AL_DISTANCE_MODEL,
                      p.rolloff == AudioRolloff::Linear ? AL_LINEAR_DISTANCE_CLAMPED : AL_INVERSE_DISTANCE_CLAMPED);
        }
    } else {
        // Flat: at the listener, untouched by distance.
        const ALfloat zero[3] = {0, 0, 0};
        // Relative to the listener at zero offset, so the sound stays put however the listener
        // moves.
        alSourcei(src, AL_SOURCE_RELATIVE, AL_TRUE);
        alSourcefv(src, AL_POSITION, zero);
        alSourcef(src, AL_ROLLOFF_FACTOR, 0.0f);
    }
    // Stereo clips placed in the world are panned and rolled off like mono ones.
    if (hasSpatialize_) alSourcei(src, AL_SOURCE_SPATIALIZE_SOFT, p.spatial ? AL_TRUE : AL_FALSE);
}

// Fills one buffer with the next block and appends it to the source's queue. The buffer must not
// be queued at the time, as OpenAL will not change the data of one in use.
bool OpenALBackend::QueueBlock(Slot& s, uint32_t buffer) {
    auto block = s.stream.Read(s.loop);
    if (block.empty()) {
        s.streamEnded = true;
        return false;
    }
    alBufferData(buffer, s.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, block.data(),
                 ALsizei(block.size() * sizeof(int16_t)), s.rate);
    alSourceQueueBuffers(s.source, 1, &buffer);
    return true;
}

void OpenALBackend::Refill(Slot& s) {
    ALint processed = 0;
    alGetSourcei(s.source, AL_BUFFERS_PROCESSED, &processed);
    // Each finished buffer is taken off the queue, refilled and put back at its end. A block of
    // 8192 frames lasts about 0.19 s at 44100 Hz, so most frames find nothing to do.
    while (processed-- > 0 && !s.streamEnded) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(s.source, 1, &buffer);
        QueueBlock(s, buffer);
    }
    // Starved by a long frame: carry on from what is queued.
    ALint state = 0, queued = 0;
    alGetSourcei(s.source, AL_SOURCE_STATE, &state);
    alGetSourcei(s.source, AL_BUFFERS_QUEUED, &queued);
    // A source that runs out of blocks stops by itself and stays stopped when more are queued, so
    // it has to be played again. One that was paused on purpose is left alone.
    if (state == AL_STOPPED && queued > 0 && !s.streamEnded && !s.paused) alSourcePlay(s.source);
}

void OpenALBackend::Start(int slot, const VoiceStart& start) {
    if (!MakeCurrent()) return;
    Slot& s = slots_[size_t(slot)];
    // Frees the previous sound's stream buffers, whose names would otherwise be overwritten below.
    if (s.on) Stop(slot);
    const AudioClip& clip = *start.clip;
    // The slot stays off, so later Update, SetPaused and Stop calls on it do nothing.
    if (clip.empty()) return;  // silence: nothing to hand to OpenAL
    s.on = true;
    s.paused = false;
    s.streamEnded = false;
    // Must be set before Apply, which reads it to decide who does the looping.
    s.streaming = clip.isStreamed();
    s.loop = start.params.loop;
    Apply(s, start.params);
    if (s.streaming) {
        s.rate = clip.sampleRate();
        s.channels = clip.channels();
        // Seconds to frames: 1.5 s at 44100 Hz is frame 66150.
        int64_t first = int64_t(start.offset * clip.sampleRate());
        if (!s.stream.Open(clip.streamFile(), clip.channels(), first)) {
            Log::Error("Audio: cannot stream \"" + clip.streamFile().string() + "\"");
            s.on = false;
            return;
        }
        alGenBuffers(kStreamBuffers, s.buffers);
        for (ALuint buffer : s.buffers) {
            // A short file can end before all the buffers are filled; the rest stay unqueued until
            // Stop deletes them.
            if (!QueueBlock(s, buffer)) break;
        }
    } else {
        ALuint buffer = BufferFor(start.clip);
        if (!buffer) {
            s.on = false;
            return;
        }
        alSourcei(s.source, AL_BUFFER, ALint(buffer));
        // Needs the buffer attached first; set before playing, it takes effect when the source
        // starts.
        if (start.offset > 0.0) alSourcef(s.source, AL_SEC_OFFSET, float(start.offset));
    }
    alSourcePlay(s.source);
}

void OpenALBackend::Update(int slot, const VoiceParams& params) {
    Slot& s = slots_[size_t(slot)];
    if (!s.on || !MakeCurrent()) return;
    Apply(s, params);
    if (s.streaming) Refill(s);
}

void OpenALBackend::SetPaused(int slot, bool paused) {
    Slot& s = slots_[size_t(slot)];
    if (!s.on || !MakeCurrent()) return;
    // Remembered so that Refill does not restart a source that is meant to be silent.
    s.paused = paused;
    if (paused) {
        alSourcePause(s.source);
    } else {
        // Playing a paused source resumes it from where it was, not from the beginning.
        alSourcePlay(s.source);
    }
}

void OpenALBackend::Stop(int slot) {
    Slot& s = slots_[size_t(slot)];
    if (!s.on || !MakeCurrent()) return;
    alSourceStop(s.source);
    // Must come after the stop and before the deletion below: OpenAL refuses to change the buffer
    // of a playing source or to delete one still attached.
    alSourcei(s.source, AL_BUFFER, 0);  // also unqueues a stream's buffers
    if (s.streaming) {
        alDeleteBuffers(kStreamBuffers, s.buffers);
        for (auto& b : s.buffers) b = 0;
        s.stream.Close();
    }
    s.on = false;
    s.streaming = false;
}

void OpenALBackend::SetListener(const Vector3& position, const Quaternion& rotation, float volume) {
    if (!MakeCurrent()) return;
    ALfloat pos[3];
    ToAL(position, pos);
    ALfloat orientation[6];
    // OpenAL wants the forward vector followed by the up vector. With no rotation these come out
    // as (0, 0, -1) and (0, 1, 0), its own default pose.
    ToAL(rotation * Vector3(0, 0, 1), orientation);
    ToAL(rotation * Vector3(0, 1, 0), orientation + 3);
    alListenerfv(AL_POSITION, pos);
    alListenerfv(AL_ORIENTATION, orientation);
    alListenerf(AL_GAIN, volume);
}

void OpenALBackend::BeginUpdates() {
    // Holds changes back until EndUpdates, so that the listener and all voices move at the same
    // instant. Without the extension both calls do nothing and changes apply one by one.
    if (deferUpdates_ && MakeCurrent()) reinterpret_cast<LPALDEFERUPDATESSOFT>(deferUpdates_)();
}

void OpenALBackend::EndUpdates() {
    if (processUpdates_ && MakeCurrent()) reinterpret_cast<LPALPROCESSUPDATESSOFT>(processUpdates_)();
}

bool OpenALBackend::Render(std::span<float> stereoFrames) {
    if (!loopback_ || !renderSamples_ || !MakeCurrent()) return false;
    // The size counts samples, while OpenAL wants stereo frames: 960 floats are 480 frames. Each
    // call moves the loopback device's playback on by that much.
    reinterpret_cast<LPALCRENDERSAMPLESSOFT>(renderSamples_)(Dev(device_), stereoFrames.data(),
                                                              ALCsizei(stereoFrames.size() / 2));
    return true;
}

}  // namespace fw
