// The physics half of the test scene: boards from plain box colliders.
#include "TargetScene.h"

#include "platform/physics/BoxCollider.h"

namespace fw::targets::test {

AnimalFlipBoardTarget* TargetScene::MakeBoard(const std::string& name, const Vector3& position,
                                              AnimalFlipBoardTarget::Axis axis, AnimationClipPtr path) {
    GameObject* root = engine.CreateGameObject(name + " root");
    root->transform().SetPosition(position);
    if (path) {
        auto* animation = root->AddComponent<Animation>();
        // Read before the next line moves the clip away, which leaves path null.
        animation->wrapMode = path->wrapMode;
        animation->AddClip(std::move(path));
    }
    // The path animates the root, so the board keeps a local transform of its own below it.
    GameObject* board = engine.CreateGameObject(name, &root->transform());
    board->SetTag("Animal");
    engine.CreateGameObject("TargetPoint", &board->transform())->transform().SetLocalPosition({0, 1, 0});
    auto* box = board->AddComponent<BoxCollider>();
    box->SetSize({1.0f, 2.0f, 0.2f});
    // Raised by half the height, so the box spans 0 to 2 above the board's origin: a board placed
    // at y = 0 stands on the ground. TargetPoint, at height 1, is the middle of the box.
    box->SetCenter({0.0f, 1.0f, 0.0f});
    auto* target = board->AddComponent<AnimalFlipBoardTarget>();
    target->flipAxis = axis;
    return target;
}

}  // namespace fw::targets::test

#include <array>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"

namespace fw::targets::test {

ComputerArcher* TargetScene::MakeOpponent(const Vector3& position) {
    GameObject* place = engine.CreateGameObject("OpponentPosition");
    place->transform().SetPosition(position);
    auto* archerPosition = place->AddComponent<shooting::ArcherPosition>();
    GameObject* g = engine.CreateGameObject("Opponent", &place->transform());
    // 44100 zero samples on one channel at 44100 Hz make one second of silence.
    const std::vector<float> second(44100, 0.0f);
    auto group = [&](const char* name, std::initializer_list<const char*> children) {
        GameObject* parent = engine.CreateGameObject(name, &g->transform());
        for (const char* child : children) {
            GameObject* c = engine.CreateGameObject(child, &parent->transform());
            c->AddComponent<AudioSource>();
            auto* sound = c->AddComponent<core::SoundSource>();
            sound->clips = {AudioClip::FromSamples(child, second, 1, 44100)};
            // The list only grows: after a second opponent is made, it holds the sounds of both.
            opponentSounds.emplace_back(sound);
        }
    };
    // Both groups are built before ComputerArcher is added, so the sounds are already below the
    // object when the component arrives.
    group("CharacterSounds", {"Win", "Lose", "Miss", "Kill", "Curse", "Retaliate", "Hit"});
    group("BowSounds", {"DrawSound", "ReleaseSound"});
    auto* opponent = g->AddComponent<ComputerArcher>();
    opponent->DeployAt(archerPosition);
    // Puts the opponent exactly on its place, wherever deploying left it.
    opponent->transform().SetLocalPosition(math::kZero);
    return opponent;
}

// The names come back in the order the sounds were made, voices before bow sounds, whichever began
// first. References that no longer hold a sound are skipped.
std::vector<std::string> TargetScene::PlayingSounds() const {
    std::vector<std::string> names;
    for (const auto& s : opponentSounds) {
        if (s && s->IsPlaying()) names.push_back(s->gameObject().name());
    }
    return names;
}

// The references are kept, so a test can call this and then see through PlayingSounds only what
// starts afterwards.
void TargetScene::StopSounds() {
    for (const auto& s : opponentSounds) {
        if (s) s->Stop();
    }
}

}  // namespace fw::targets::test
