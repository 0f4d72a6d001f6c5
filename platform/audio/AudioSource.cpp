/*
 * Tracks a player's playback by clock arithmetic on unscaled time: a start time while playing, an
 * elapsed time while paused, and a clip position that is elapsed time multiplied by pitch.
 * Starting or seeking changes playSerial_ and then tells the audio system, which takes or restarts
 * a voice. Stopping changes only the state and the serials; the system drops voices whose serial
 * no longer matches when it next syncs.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/audio/AudioSystem.h"

namespace fw {

double AudioSource::Now() const { return Component::time().unscaledTime; }

AudioSystem* AudioSource::System() const { return engine().GetSystem<AudioSystem>(); }

double AudioSource::Elapsed(double now) const {
    return state_ == State::Paused ? pausedElapsed_ : now - startTime_;
}

void AudioSource::OnEnable() {
    if (playOnAwake_) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Play() { StartPlayback(0.0); }

void AudioSource::PlayDelayed(float seconds) { StartPlayback(std::max(0.0f, seconds)); }

void AudioSource::StartPlayback(double delaySeconds) {
    if (!isActiveAndEnabled() || !clip_) return;
    state_ = State::Playing;
    startTime_ = Now() + delaySeconds;
    // The voice copies this serial in OnSourcePlay, so it must change before that call; changed
    // afterwards, the voice would look outdated and be released at the next sync.
    ++playSerial_;
    if (auto* system = System()) system->OnSourcePlay(*this);
}

void AudioSource::Stop() {
    if (state_ != State::Stopped) ++playSerial_;
    state_ = State::Stopped;
    // Changes even when the clip is already stopped, because one-shots may still be sounding
    // without it.
    ++stopSerial_;
}

void AudioSource::Pause() {
    if (!isPlaying()) return;
    // Negative when paused inside the delay: 0.5 s into a 2 s delay it is -1.5, and UnPause then
    // sets the start 1.5 s ahead.
    pausedElapsed_ = Now() - startTime_;
    state_ = State::Paused;
}

void AudioSource::UnPause() {
    if (state_ != State::Paused) return;
    state_ = State::Playing;
    startTime_ = Now() - pausedElapsed_;
}

bool AudioSource::isPlaying() const {
    if (state_ != State::Playing || !clip_) return false;
    double now = Now();
    if (now < startTime_ || loop_) return true;
    return ClipPosition(now) < clip_->length();
}

float AudioSource::time() const {
    if (!isPlaying() && !isPaused()) return 0.0f;  // stopped or run to its end
    double pos = ClipPosition(Now());
    if (pos <= 0.0) return 0.0f;
    double len = clip_->length();
    if (len <= 0.0) return 0.0f;
    return float(loop_ ? std::fmod(pos, len) : std::min(pos, len));
}

void AudioSource::SetTime(float seconds) {
    if (!clip_) return;
    double pos = std::clamp(double(seconds), 0.0, clip_->length());
    if (state_ == State::Paused) {
        // Position is elapsed time times pitch, so a seek to 6 s at pitch 2 stores 3 s.
        pausedElapsed_ = pos / pitch_;
    } else if (isPlaying()) {
        // A seek restarts the voice at the new place.
        startTime_ = Now() - pos / pitch_;
        ++playSerial_;
        if (auto* system = System()) system->OnSourcePlay(*this);
    }
}

void AudioSource::PlayOneShot(AudioClipPtr clip, float volumeScale) {
    if (!isActiveAndEnabled() || !clip) return;
    if (auto* system = System()) system->OnSourceOneShot(*this, std::move(clip), math::Clamp01(volumeScale));
}

void AudioSource::PlayClipAtPoint(AudioClipPtr clip, const Vector3& position, float volume) {
    Engine* engine = Engine::Current();
    if (!engine || !clip) return;
    if (auto* system = engine->GetSystem<AudioSystem>()) system->PlayClipAtPoint(std::move(clip), position, volume);
}

void AudioSource::SetClip(AudioClipPtr clip) {
    if (clip == clip_) return;
    Stop();
    clip_ = std::move(clip);
}

void AudioSource::SetLoop(bool loop) {
    if (loop == loop_) return;
    if (!loop && clip_ && clip_->length() > 0.0 && state_ != State::Stopped) {
        // Keep the place within the current pass, so that the clip ends where the speakers end it.
        double now = Now();
        double pos = ClipPosition(now);
        if (pos > 0.0) {
            // At 25 s into a looping 10 s clip this gives 5 s, leaving 5 s to play; unwrapped, 25
            // would already be past the length and the clip would end at once.
            double wrapped = std::fmod(pos, clip_->length());
            if (state_ == State::Paused) {
                pausedElapsed_ = wrapped / pitch_;
            } else {
                startTime_ = now - wrapped / pitch_;
            }
        }
    }
    loop_ = loop;
}

void AudioSource::SetPitch(float pitch) {
    // The lower limit keeps pitch above zero, since seeking and rebasing divide by it.
    pitch = math::Clamp(std::isfinite(pitch) ? pitch : 1.0f, kMinPitch, kMaxPitch);
    if (pitch == pitch_) return;
    // Rebase the clock so that the place in the clip carries on from where it is.
    if (state_ == State::Paused) {
        // Only time already played is rescaled; a negative value is delay still to wait, which
        // stays in real seconds.
        if (pausedElapsed_ > 0.0) pausedElapsed_ *= double(pitch_) / pitch;
    } else if (state_ == State::Playing) {
        double now = Now();
        double elapsed = now - startTime_;
        // Going from pitch 1 to 2 after 4 s makes the elapsed time 4 * 1 / 2 = 2 s, and 2 s at
        // pitch 2 is still position 4.
        if (elapsed > 0.0) startTime_ = now - elapsed * double(pitch_) / pitch;
    }
    pitch_ = pitch;
}

void AudioSource::SetMinDistance(float d) {
    minDistance_ = std::max(0.01f, std::isfinite(d) ? d : 1.0f);
    if (maxDistance_ < minDistance_) maxDistance_ = minDistance_;
}

void AudioSource::SetMaxDistance(float d) {
    maxDistance_ = std::max(minDistance_, std::isfinite(d) ? d : 500.0f);
}

}  // namespace fw
