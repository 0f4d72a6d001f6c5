#pragma once
// The music: two players cross-fading from one song to the next. Every song exists with bird song and
// without; which one plays (or only the birds, or nothing) follows the music and sound settings.

#include <array>
#include <cstdint>

#include "core/Level.h"
#include "core/SoundSource.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Object.h"
#include "platform/Tween.h"
#include "platform/audio/AudioClip.h"

namespace fw::core {

class MusicManager : public Component {
public:
    enum class Song : int32_t {
        None = 0,
        MainMenu = 1,
        Tutorial = 2,
        Wilbur = 3,
        Bjorn = 4,
        Fitzroy = 5,
        Albert = 6,
        Leonard = 7,
        BirdsOnly = 8,
        WinJingle = 9,
        LoseJingle = 10,
        Credits = 11,
    };

    static constexpr float kFadeTime = 2.0f;  // seconds, for a change of the settings

    // ---- hooks --------------------------------------------------------------------------------
    void Awake() override;       // the one instance takes its two players, a second one removes itself
    void OnDestroy() override;   // stops listening to the settings

    // ---- operations ---------------------------------------------------------------------------
    // The level's song, looped (Tutorial's for the tutorial; silence for anything else).
    void FadeTo(Level opponent, float fadeTime);
    // Cross-fades to a song over fadeTime seconds; the credits never loop.
    void FadeTo(Song song, float fadeTime, bool loop);
    // Cross-fade position: the new player's volume, the old one at 1 − fade.
    float fade() const { return fade_; }
    void SetFade(float f);
    // The clip a song plays with these settings; null for silence.
    AudioClipPtr ClipFor(Song song, bool music, bool sound) const;
    void ApplyConfiguration();

    static MusicManager* instance() { return instance_.get(); }

    // ---- fields -------------------------------------------------------------------------------
    AudioClipPtr mainMenuBirds, mainMenuNoBirds;      // set by the scene
    AudioClipPtr tutorialBirds, tutorialNoBirds;
    AudioClipPtr wilburBirds, wilburNoBirds;
    AudioClipPtr bjornBirds, bjornNoBirds;
    AudioClipPtr fitzroyBirds, fitzroyNoBirds;
    AudioClipPtr albertBirds, albertNoBirds;
    AudioClipPtr leonardBirds, leonardNoBirds;
    AudioClipPtr birdSoundsOnly;
    AudioClipPtr winJingle, loseJingle, credits;

    std::array<Ref<SoundSource>, 2> sources;          // the children "Source 1" and "Source 2"
    int activeSourceIndex = 0;                        // the one last started
    Song activeSong = Song::None;
    bool playMusic = true, playSound = true;          // the settings as last applied
    bool oldPlayMusic = true, oldPlaySound = true;    // the values before that

private:
    void SetSourcesActive(bool active);

    float fade_ = 0.0f;
    TweenId fadeTween_ = 0;
    Subscription configurationChanged_;
    static inline Ref<MusicManager> instance_;
};

}  // namespace fw::core
