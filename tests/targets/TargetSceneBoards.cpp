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
        animation->wrapMode = path->wrapMode;
        animation->AddClip(std::move(path));
    }
    GameObject* board = engine.CreateGameObject(name, &root->transform());
    board->SetTag("Animal");
    auto* box = board->AddComponent<BoxCollider>();
    box->SetSize({1.0f, 2.0f, 0.2f});
    box->SetCenter({0.0f, 1.0f, 0.0f});
    auto* target = board->AddComponent<AnimalFlipBoardTarget>();
    target->flipAxis = axis;
    return target;
}

}  // namespace fw::targets::test
