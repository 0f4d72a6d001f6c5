#pragma once
// A sound player of the game: plays a clip picked at random from its list through the audio player on
// the same object, and obeys the sound setting by switching that player off (so that Play does nothing).
// Music sources are left alone by the sound setting: the music manager decides for them.

#include <vector>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Object.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"

namespace fw::core {

class SoundSource : public Component {
public:
    // ---- hooks --------------------------------------------------------------------------------
    void Start() override;       // Initialize
    void OnEnable() override;    // Initialize, then the player on exactly when it should be
    void OnDisable() override;   // the player as it should be: disabling this does not cut a sound short
    void OnDestroy() override;   // stops listening to the settings

    // ---- operations ---------------------------------------------------------------------------
    // A random clip of the list (the player's own clip when the list is empty), now or after delay
    // seconds; nothing while the player is switched off.
    void Play(float delay = 0.0f);
    void Stop();
    float volume() const;
    void SetVolume(float v);
    // The player's 3D roll-off distance.
    float maxDistance() const;
    void SetMaxDistance(float d);
    bool isPlaying() const { return IsPlaying(); }
    bool IsPlaying() const;
    // Once: takes the player, listens to the settings and applies them.
    void Initialize();
    // Brings the player in line with the settings (the settings' change event calls it).
    void ApplyConfiguration();

    // ---- fields -------------------------------------------------------------------------------
    bool isMusic = false;                  // music: the sound setting does not silence it
    std::vector<AudioClipPtr> clips;       // picked from at random; set by the scenes
    Ref<AudioSource> audio;                // the player on this object, taken by Initialize
    bool shouldAudioBeEnabled = false;     // whether the player is meant to be on
    bool isInitialized = false;

private:
    // The player, also before Initialize has taken it (scenes set volumes and distances early).
    AudioSource* Player() const;

    Subscription configurationChanged_;
};

}  // namespace fw::core
