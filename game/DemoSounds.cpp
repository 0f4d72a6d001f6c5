/*
 * Adds the sounds to a range that BuildDemoRange has already made, using the references it
 * returned. The listener and the song sit on the camera, the circling loop on the emitter, and a
 * small component on the deer's board knocks by its own timer.
 */
#include "game/DemoSounds.h"

#include "game/DemoRange.h"
#include "platform/Engine.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Camera.h"

namespace fw::game {
namespace {

// Knocks on its board now and then, the way an arrow would.
class BoardKnocker : public Component {
public:
    void Start() override { knock_ = engine().resources().LoadClip("Sounds/Arrow/HitWoodSound"); }
    void Update() override {
        // The first knock comes after 1 second, later ones every 2.5. The timer is set anew and
        // not added to, so a long frame gives one knock and not several.
        untilNext_ -= time().deltaTime;
        if (untilNext_ > 0.0f) return;
        untilNext_ = kInterval;
        AudioSource::PlayClipAtPoint(knock_, transform().position(), 1.0f);
    }

private:
    static constexpr float kInterval = 2.5f;  // seconds between knocks
    AudioClipPtr knock_;
    float untilNext_ = 1.0f;
};

AudioSource* LoopOn(GameObject& g, const char* clip, bool spatial, float volume) {
    auto* source = g.AddComponent<AudioSource>();
    source->SetClip(g.engine().resources().LoadClip(clip));
    source->SetLoop(true);
    source->SetSpatial(spatial);
    source->SetVolume(volume);
    source->SetMinDistance(1.0f);
    source->SetMaxDistance(40.0f);
    source->Play();
    return source;
}

}  // namespace

void AddDemoSounds(DemoRange& range) {
    Camera* camera = range.camera.get();
    // The listener sits on the camera, so without one no sound is added.
    if (!camera) return;
    GameObject& eye = camera->gameObject();
    eye.AddComponent<AudioListener>();
    LoopOn(eye, "Music/wilburBirds", false, 0.8f);
    // The emitter and the board may each be missing without silencing the rest.
    if (GameObject* emitter = range.soundEmitter.get()) LoopOn(*emitter, "Sounds/Animals/BoardMove", true, 1.0f);
    if (GameObject* board = range.deerBoard.get()) board->AddComponent<BoardKnocker>();
}

}  // namespace fw::game
