/*
 * Stands between game code and the AudioSource on the same object. Start, OnEnable and Play all
 * call Initialize, so whichever comes first does the setup. shouldAudioBeEnabled carries the
 * decision of ApplyConfiguration to the enable and disable hooks.
 */
#include "core/SoundSource.h"

#include "core/ConfigurationManager.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Random.h"

namespace fw::core {

void SoundSource::Start() { Initialize(); }

void SoundSource::OnEnable() {
    Initialize();
    // Music depends on this line, as ApplyConfiguration sets only the flag for it.
    if (audio) audio->SetEnabled(shouldAudioBeEnabled);
}

void SoundSource::OnDisable() {
    if (audio) audio->SetEnabled(shouldAudioBeEnabled);
}

// The handler captures this, so it must not outlive the component.
void SoundSource::OnDestroy() { configurationChanged_.Reset(); }

void SoundSource::Initialize() {
    if (isInitialized) return;
    // Set before the work, so a missing AudioSource is warned about once and not looked up here
    // again.
    isInitialized = true;
    audio = GetComponent<AudioSource>();
    if (!audio) Log::Warning("SoundSource on \"" + gameObject().name() + "\" has no AudioSource; it stays silent");
    configurationChanged_ =
        ConfigurationManager::Instance().OnConfigurationChanged.Subscribe([this] { ApplyConfiguration(); });
    ApplyConfiguration();
}

void SoundSource::ApplyConfiguration() {
    if (isMusic) {
        shouldAudioBeEnabled = true;
        return;
    }
    shouldAudioBeEnabled = ConfigurationManager::Instance().sound();
    if (audio) audio->SetEnabled(shouldAudioBeEnabled);
}

void SoundSource::Play(float delay) {
    Initialize();
    if (!audio || !audio->enabled()) return;
    // Needs Range to leave out its upper bound: three clips give index 0, 1 or 2.
    if (!clips.empty()) audio->SetClip(clips[size_t(Random::Range(0, int(clips.size())))]);
    if (delay <= 0.0f) {
        audio->Play();
    } else {
        audio->PlayDelayed(delay);
    }
}

// The fallback is not stored; taking the player is left to Initialize.
AudioSource* SoundSource::Player() const { return audio ? audio.get() : GetComponent<AudioSource>(); }

void SoundSource::Stop() {
    if (AudioSource* a = Player()) a->Stop();
}

float SoundSource::volume() const {
    AudioSource* a = Player();
    return a ? a->volume() : 0.0f;
}

void SoundSource::SetVolume(float v) {
    if (AudioSource* a = Player()) a->SetVolume(v);
}

float SoundSource::maxDistance() const {
    AudioSource* a = Player();
    return a ? a->maxDistance() : 0.0f;
}

void SoundSource::SetMaxDistance(float d) {
    if (AudioSource* a = Player()) a->SetMaxDistance(d);
}

bool SoundSource::IsPlaying() const {
    AudioSource* a = Player();
    return a && a->isPlaying();
}

}  // namespace fw::core
