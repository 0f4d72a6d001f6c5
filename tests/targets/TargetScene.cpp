// The render half of the test scene (the physics and render headers cannot meet in one file).
#include "TargetScene.h"

#include "platform/render/TextMesh.h"

namespace fw::targets::test {

void RegisterScoreTextTemplate(Engine& engine) {
    engine.RegisterTemplate("Tests/ScoreText", [](Engine& e) {
        GameObject* g = e.CreateGameObject("ScoreText");
        g->AddComponent<PoolableObject>();
        GameObject* mesh = e.CreateGameObject("TextMesh", &g->transform());
        mesh->AddComponent<TextMesh>();
        GameObject* shadow = e.CreateGameObject("TextMeshShadow", &mesh->transform());
        shadow->AddComponent<TextMesh>();
        g->AddComponent<ScoreText>();
        return g;
    });
}

}  // namespace fw::targets::test

#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"

namespace fw::targets::test {

OpponentWidget* MakePortrait(Engine& engine) {
    GameObject* g = engine.CreateGameObject("OpponentPortrait");
    GameObject* quad = engine.CreateGameObject("Face", &g->transform());
    auto* renderer = quad->AddComponent<MeshRenderer>();
    renderer->SetSharedMaterial(std::make_shared<Material>());
    return g->AddComponent<OpponentWidget>();
}

}  // namespace fw::targets::test
