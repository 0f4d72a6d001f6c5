#pragma once
// A sound player on an object: one clip, played now or after a delay, looped or once, flat (2D) or
// placed at the object (3D) with a distance roll-off; plus one-shot clips layered over it.
// Its playback state lives here and is exact without any sound device: the audio system only mirrors
// it to the speakers. A disabled player (component or object) does not start; disabling stops it.

#include <cstdint>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioRolloff.h"

namespace fw {

class AudioSystem;

class AudioSource : public Component {
public:
    // ---- hooks --------------------------------------------------------------------------------
    void OnEnable() override;    // starts the clip when playOnAwake is set
    void OnDisable() override;   // stops the clip and the one-shots

    // ---- playback -----------------------------------------------------------------------------
    // Nothing happens while the player is disabled or has no clip. Playing again restarts.
    void Play();
    void PlayDelayed(float seconds);      // real seconds, unaffected by the time scale
    void Stop();
    void Pause();
    void UnPause();
    // Playing or waiting out its delay (not paused, not finished).
    bool isPlaying() const;
    bool isPaused() const { return state_ == State::Paused; }
    // Seconds into the clip (0 when stopped or still waiting); setting it while playing seeks.
    float time() const;
    void SetTime(float seconds);
    // The clip once more over whatever plays, at volume × volumeScale; ends on its own, stops with Stop.
    void PlayOneShot(AudioClipPtr clip, float volumeScale = 1.0f);
    // A clip played once at a point in the world (3D, default roll-off), cleaning up after itself.
    // Silent when the engine has no audio system.
    static void PlayClipAtPoint(AudioClipPtr clip, const Vector3& position, float volume = 1.0f);

    // ---- settings -----------------------------------------------------------------------------
    const AudioClipPtr& clip() const { return clip_; }
    void SetClip(AudioClipPtr clip);      // stops a clip that plays
    bool loop() const { return loop_; }
    void SetLoop(bool loop);
    float volume() const { return volume_; }
    void SetVolume(float volume) { volume_ = math::Clamp01(volume); }
    float pitch() const { return pitch_; }
    void SetPitch(float pitch);
    bool mute() const { return mute_; }
    void SetMute(bool mute) { mute_ = mute; }
    bool spatial() const { return spatial_; }
    void SetSpatial(bool spatial) { spatial_ = spatial; }
    AudioRolloff rolloffMode() const { return rolloff_; }
    void SetRolloffMode(AudioRolloff mode) { rolloff_ = mode; }
    float minDistance() const { return minDistance_; }
    void SetMinDistance(float d);
    float maxDistance() const { return maxDistance_; }
    void SetMaxDistance(float d);
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool on) { playOnAwake_ = on; }

    // Gain the listener hears before distance roll-off: volume, or 0 when muted.
    float effectiveVolume() const { return mute_ ? 0.0f : volume_; }

    static constexpr float kMinPitch = 0.01f;
    static constexpr float kMaxPitch = 10.0f;

private:
    friend class AudioSystem;
    enum class State { Stopped, Playing, Paused };

    double Now() const;
    void StartPlayback(double delaySeconds);
    // Real seconds since the clip's first sample played (negative while the delay runs).
    double Elapsed(double now) const;
    // Seconds into the clip at real time now, not wrapped for a loop.
    double ClipPosition(double now) const { return Elapsed(now) * pitch_; }
    AudioSystem* System() const;

    AudioClipPtr clip_;                  // what Play plays; may be null
    bool loop_ = false;
    float volume_ = 1.0f;                // 0..1
    float pitch_ = 1.0f;                 // playback speed, kMinPitch..kMaxPitch
    bool mute_ = false;
    bool spatial_ = false;               // 3D: placed at the object and rolled off with distance
    AudioRolloff rolloff_ = AudioRolloff::Inverse;
    float minDistance_ = 1.0f;           // units: full volume up to here
    float maxDistance_ = 500.0f;         // units: roll-off ends here
    bool playOnAwake_ = false;

    State state_ = State::Stopped;
    double startTime_ = 0;               // real time at which the clip's first sample plays
    double pausedElapsed_ = 0;           // Elapsed() at the moment of pausing
    uint32_t playSerial_ = 0;            // bumped by every start and stop of the clip
    uint32_t stopSerial_ = 0;            // bumped by Stop and disabling; ends the one-shots
    int voiceSlot_ = -1;                 // the audio system's voice for the clip, a hint only
};

}  // namespace fw
