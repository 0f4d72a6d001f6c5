/*
 * Keeps the audio system's list of listeners in step with this component being enabled and
 * disabled; with no audio system, nothing happens.
 */
#include "platform/audio/AudioListener.h"

#include "platform/Engine.h"
#include "platform/audio/AudioSystem.h"

namespace fw {

void AudioListener::OnEnable() {
    if (auto* system = engine().GetSystem<AudioSystem>()) system->AddListener(*this);
}

void AudioListener::OnDisable() {
    if (auto* system = engine().GetSystem<AudioSystem>()) system->RemoveListener(*this);
}

}  // namespace fw
