/*
 * Plays each new song on the other of two sources and moves one fade value from 0 to 1, which
 * raises the new source while it lowers the old. activeSourceIndex names the source started last,
 * and FadeTo flips it. A change of the settings arrives through ApplyConfiguration, which starts
 * the current song again with the clip that now fits.
 */
#include "core/MusicManager.h"

#include "core/ConfigurationManager.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/audio/AudioSource.h"

namespace fw::core {

void MusicManager::Awake() {
    if (instance_ && instance_.get() != this) {
        engine().Destroy(&gameObject());
        return;
    }
    instance_ = this;
    const char* names[2] = {"Source 1", "Source 2"};
    for (int i = 0; i < 2; ++i) {
        Transform* child = transform().Find(names[i]);
        SoundSource* source = child ? child->gameObject().GetComponent<SoundSource>() : nullptr;
        if (!source) {
            // A missing player leaves its slot empty and the other is still set up; the code that
            // uses the sources tests for null.
            Log::Error(std::string("MusicManager: the child \"") + names[i] + "\" with a SoundSource is missing");
            continue;
        }
        sources[size_t(i)] = source;
        child->gameObject().SetActive(false);
        // Marked before anything reads the settings for it, so that the sound setting never mutes it.
        source->isMusic = true;
        source->Initialize();
        source->ApplyConfiguration();
    }
    configurationChanged_ =
        ConfigurationManager::Instance().OnConfigurationChanged.Subscribe([this] { ApplyConfiguration(); });
    ApplyConfiguration();
}

void MusicManager::OnDestroy() {
    configurationChanged_.Reset();
    if (instance_.get() == this) instance_.reset();
}

void MusicManager::SetSourcesActive(bool active) {
    for (auto& s : sources) {
        if (s) s->gameObject().SetActive(active);
    }
}

void MusicManager::ApplyConfiguration() {
    const ConfigurationManager& cfg = ConfigurationManager::Instance();
    playMusic = cfg.music();
    playSound = cfg.sound();
    SetSourcesActive(playMusic || playSound);
    // With both settings off, SetSourcesActive has just switched this source off, so nothing
    // restarts. Otherwise a change picks another clip: turning the sound off during Bjorn's song
    // fades from bjornBirds to bjornNoBirds.
    SoundSource* active = sources[size_t(activeSourceIndex)].get();
    if ((playMusic != oldPlayMusic || playSound != oldPlaySound) && active &&
        active->gameObject().activeInHierarchy() && active->enabled()) {
        Song song = activeSong;
        activeSong = Song::None;
        FadeTo(song, kFadeTime, true);
    }
    oldPlayMusic = playMusic;
    oldPlaySound = playSound;
}

void MusicManager::FadeTo(Level opponent, float fadeTime) {
    Song song = Song::None;
    // The two enumerations number differently, so a cast would not do: Wilbur is level 0 but song
    // 3, Tutorial level 5 but song 2.
    switch (opponent) {
        case Level::Wilbur: song = Song::Wilbur; break;
        case Level::Bjorn: song = Song::Bjorn; break;
        case Level::Fitzroy: song = Song::Fitzroy; break;
        case Level::Albert: song = Song::Albert; break;
        case Level::Leonard: song = Song::Leonard; break;
        case Level::Tutorial: song = Song::Tutorial; break;
    }
    FadeTo(song, fadeTime, true);
}

// With music off and sound on, the answer is the birds alone whatever the song, even None. The
// jingles and the credits have a single clip each, used with or without sound.
AudioClipPtr MusicManager::ClipFor(Song song, bool music, bool sound) const {
    if (!music && !sound) return nullptr;
    if (!music) return birdSoundsOnly;
    switch (song) {
        case Song::MainMenu: return sound ? mainMenuBirds : mainMenuNoBirds;
        case Song::Tutorial: return sound ? tutorialBirds : tutorialNoBirds;
        case Song::Wilbur: return sound ? wilburBirds : wilburNoBirds;
        case Song::Bjorn: return sound ? bjornBirds : bjornNoBirds;
        case Song::Fitzroy: return sound ? fitzroyBirds : fitzroyNoBirds;
        case Song::Albert: return sound ? albertBirds : albertNoBirds;
        case Song::Leonard: return sound ? leonardBirds : leonardNoBirds;
        case Song::WinJingle: return winJingle;
        case Song::LoseJingle: return loseJingle;
        case Song::Credits: return credits;
        case Song::None:
        case Song::BirdsOnly: return nullptr;
    }
    return nullptr;
}

void MusicManager::FadeTo(Song song, float fadeTime, bool loop) {
    if (playMusic || playSound) {
        activeSourceIndex = 1 - activeSourceIndex;
        SetSourcesActive(true);
        SoundSource* next = sources[size_t(activeSourceIndex)].get();
        if (next && next->audio) {
            const ConfigurationManager& cfg = ConfigurationManager::Instance();
            next->audio->SetClip(ClipFor(song, cfg.music(), cfg.sound()));
            next->audio->SetLoop(loop && song != Song::Credits);
            next->Play(0.0f);
        }
        SetFade(0.0f);
        // The earlier tween has to stop, because its completion would switch off the source it was
        // fading out, which is the very one now starting the new song.
        if (fadeTween_) engine().tweens().Stop(fadeTween_);
        // Kept as a copy for the callback, because activeSourceIndex may have flipped again by
        // then.
        const int fadingOut = 1 - activeSourceIndex;
        TweenOptions options;
        options.duration = fadeTime;
        options.ease = Ease::Linear;
        options.onComplete = [this, fadingOut] {
            fadeTween_ = 0;
            if (SoundSource* old = sources[size_t(fadingOut)].get()) old->gameObject().SetActive(false);
        };
        fadeTween_ = engine().tweens().Float(
            gameObject(), this, "fade", [this] { return fade_; }, [this](float f) { SetFade(f); }, 1.0f,
            std::move(options));
    }
    // Stored even when both settings are off and nothing plays, so that ApplyConfiguration knows
    // which song to start once one is turned on.
    activeSong = song;
}

void MusicManager::SetFade(float f) {
    // The two volumes add up to 1: at 0.25 the new source plays at 0.25 and the old one at 0.75.
    fade_ = f;
    if (SoundSource* a = sources[size_t(activeSourceIndex)].get()) a->SetVolume(f);
    if (SoundSource* b = sources[size_t(1 - activeSourceIndex)].get()) b->SetVolume(1.0f - f);
}

}  // namespace fw::core
