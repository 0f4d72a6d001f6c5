#pragma once
// A scene for the game's sound players: a fresh settings store in a temporary folder, an engine whose
// audio records what plays, and clips made in memory.

#include <memory>
#include <string>

#include "../TempFolder.h"
#include "../platform/AudioTestClips.h"
#include "core/ConfigurationManager.h"
#include "platform/Engine.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/RecordingBackend.h"
#include "SettingsFolder.h"

namespace fw::test {

class SoundTestScene {
public:
    SoundTestScene() {
        UseSettingsIn(folder.path());
        audio = engine.AddSystem(std::make_unique<AudioSystem>(AudioOptions{AudioOutput::Recording}));
        rec = audio->recorder();
    }
    ~SoundTestScene() { core::ConfigurationManager::Reset(); }

    core::ConfigurationManager& config() { return core::ConfigurationManager::Instance(); }
    void SetSettings(bool music, bool sound) {
        config().SetMusic(music);
        config().SetSound(sound);
        config().SendOnConfigurationChangedEvent();
    }
    void Frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) engine.Step(dt);
    }
    // The clip a voice that sounds now plays with this name, or null.
    const VoiceParams* Sounding(const std::string& clip) const { return rec->Sounding(clip); }

    TempFolder folder;  // made first, removed last
    Engine engine;
    AudioSystem* audio = nullptr;
    const RecordingBackend* rec = nullptr;
};

}  // namespace fw::test
