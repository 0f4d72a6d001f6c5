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
