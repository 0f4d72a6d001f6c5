// The render half of the test scene (the physics and render headers cannot meet in one file).
#include "TargetScene.h"

#include "platform/render/TextMesh.h"

namespace fw::targets::test {

void RegisterScoreTextTemplate(Engine& engine) {
    // Both score-text pools of the scene name this template, so a change here alters player and
    // opponent texts alike.
    engine.RegisterTemplate("Tests/ScoreText", [](Engine& e) {
        GameObject* g = e.CreateGameObject("ScoreText");
        g->AddComponent<PoolableObject>();
        GameObject* mesh = e.CreateGameObject("TextMesh", &g->transform());
        mesh->AddComponent<TextMesh>();
        // The shadow hangs under the mesh, not beside it, so scaling or moving the mesh carries
        // the shadow along.
        GameObject* shadow = e.CreateGameObject("TextMeshShadow", &mesh->transform());
        shadow->AddComponent<TextMesh>();
        // Added last, when the pooling component and both meshes are already in place for it to
        // find.
        g->AddComponent<ScoreText>();
        return g;
    });
}

}  // namespace fw::targets::test

#include "core/ArrowManager.h"
#include "game/ShootingTemplates.h"
#include <filesystem>
#include <vector>

#include "platform/render/ImageFile.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"

namespace fw::targets::test {

OpponentWidget* MakePortrait(Engine& engine) {
    GameObject* g = engine.CreateGameObject("OpponentPortrait");
    GameObject* quad = engine.CreateGameObject("Face", &g->transform());
    auto* renderer = quad->AddComponent<MeshRenderer>();
    // A fresh material for each portrait, so changing one face leaves the others as they are.
    renderer->SetSharedMaterial(std::make_shared<Material>());
    return g->AddComponent<OpponentWidget>();
}

void AddShootingParts(Engine& engine) {
    // Has to come first: the pools and the two effects below refer to these templates by name.
    game::RegisterShootingTemplates(engine);
    engine.CreateGameObject("ArrowManager")->AddComponent<core::ArrowManager>();
    engine.CreateGameObject("ArrowSoundsPool")->AddComponent<ObjectPool>(game::kArrowSoundsTemplate);
    engine.CreateGameObject("ArrowFollowCameraPool")->AddComponent<ObjectPool>(game::kArrowFollowCameraTemplate);
    GameObject* managers = engine.CreateGameObject("ManagerObjects");
    // The instance is renamed, so its name in the scene does not depend on what the template calls
    // its object.
    engine.Instantiate(game::kWoodHitTemplate, &managers->transform())->SetName("WoodHit");
    engine.Instantiate(game::kWaterSplashTemplate, &managers->transform())->SetName("WaterSplash");
}

void UseFaceSheetOf(Engine& engine, const std::filesystem::path& folder, core::Level level) {
    const std::filesystem::path dir = folder / "Opponents" / std::string(core::LevelName(level));
    std::filesystem::create_directories(dir);
    // 16 by 8 pixels of four bytes each, 512 bytes in all, every one 200: a plain sheet with no
    // faces to tell apart.
    const std::vector<uint8_t> pixels(16 * 8 * 4, 200);
    WritePng(dir / "boardFaces.png", pixels, 16, 8);
    // Replaces the engine's resource root, so later lookups start from this folder.
    engine.resources().SetRoot(folder);
}

}  // namespace fw::targets::test
