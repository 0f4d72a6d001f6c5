// Every animal board drawn in a row on the real renderer: each shows its paint where its target point
// projects, and none is lost against the background.
#include "game/ArtPalette.h"
#include "game/BoardTemplates.h"
#include "platform/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "tests/render/GlPictureFixture.h"

namespace fw {
namespace {

class BoardPictureTest : public testing::GlPictureFixture {};

TEST_F(BoardPictureTest, EveryBoardShowsItsPaintAtItsTargetPoint) {
    game::RegisterBoardTemplates(*engine);
    render->lighting().sunDirection = {-0.5f, -0.6f, 0.6f};
    GameObject* eye = engine->CreateGameObject("Camera");
    eye->transform().SetPosition({0.5f, 1.4f, -10.0f});
    eye->transform().SetEulerAngles({4.0f, 0.0f, 0.0f});
    auto* camera = eye->AddComponent<Camera>();
    camera->backgroundColor = game::palette::kSky;
    std::vector<Ref<GameObject>> points;
    // Two rows in the catalogue's order: the big boards behind, the small ones in front.
    const Vector3 places[] = {{-4.6f, 0, 3}, {-3.2f, 0, 3}, {-0.4f, 0, 3}, {1.6f, 0, 3}, {-2.2f, 0, -3},
                              {1.8f, 0, -3},  {3.2f, 0, 3},  {5.6f, 0, 3},  {-1.0f, 0, -3}, {0.2f, 0, -3}, {3.0f, 0, -3}};
    for (size_t i = 0; i < game::kBoardTemplateNames.size(); ++i) {
        GameObject* stand = engine->Instantiate(game::kBoardTemplateNames[i], places[i], math::kIdentity);
        ASSERT_NE(stand, nullptr);
        size_t triangles = 0;
        for (MeshRenderer* r : stand->GetComponentsInChildren<MeshRenderer>()) triangles += r->mesh->triangleCount();
        std::printf("%-16s %5zu triangles\n", std::string(game::kBoardTemplateNames[i]).c_str(), triangles);
        Transform* point = stand->transform().Find(std::string(game::kBoardTemplateNames[i]) + "/TargetPoint");
        ASSERT_NE(point, nullptr) << game::kBoardTemplateNames[i];
        points.push_back(Ref<GameObject>(&point->gameObject()));
    }
    Draw(2);
    if (HasFailure()) return;
    std::printf("board line-up: %s\n", Save("fletchwin-boards.png").c_str());
    for (size_t i = 0; i < points.size(); ++i) {
        Vector3 s = camera->WorldToScreenPoint(points[i]->transform().position());
        ASSERT_GT(s.z, 0.0f);
        EXPECT_GT(Distance(At(int(s.x), int(s.y)), game::palette::kSky), 60) << game::kBoardTemplateNames[i];
    }
}

}  // namespace
}  // namespace fw
