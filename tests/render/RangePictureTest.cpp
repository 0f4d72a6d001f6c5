// Every range as the game shows it, on the real renderer: from the player's place when the first stage
// starts (the sky above, the ground below, the boards of the stage in their paint where they stand,
// the opponent in view, a triangle and draw count a phone can carry), and the opponent on his stand
// in his own colours.
#include <cmath>
#include <string>

#include "DuelPictureFixture.h"
#include "core/CameraManager.h"
#include "core/GameManager.h"
#include "core/Singletons.h"
#include "game/BoardPath.h"
#include "game/OpponentLook.h"
#include "game/RangeLayout.h"
#include "game/RangeScene.h"
#include "menus/TutorialProcess.h"
#include "platform/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "targets/ComputerArcher.h"

namespace fw::testing {
namespace {

using core::Level;

class RangePictureTest : public DuelPictureFixture, public ::testing::WithParamInterface<Level> {
protected:
    void SetUp() override {
        DuelPictureFixture::SetUp();
        level = GetParam();
        name = std::string(core::LevelName(level));
        StartDuel(level, false);
    }
    bool StepUntilTheStageStarts() {
        return StepUntil([this] {
            if (level == Level::Tutorial) {
                auto* tutorial = engine->FindObjectOfType<menus::TutorialProcess>();
                return tutorial && tutorial->state != menus::TutorialState::Init;
            }
            auto* game = core::Singletons::gameManager();
            return game && game->isStageActive() && !game->isPaused();
        }, 900);
    }
    // The colour of a pixel as a share of its brightness, so that paint in sun and in shade compares.
    static bool Like(const Rgb& p, const Color& paint) {
        const float sum = float(p.r + p.g + p.b) + 1.0f, paintSum = (paint.r + paint.g + paint.b) * 255.0f + 1.0f;
        const float dr = float(p.r) / sum - paint.r * 255.0f / paintSum, dg = float(p.g) / sum - paint.g * 255.0f / paintSum;
        return std::abs(dr) < 0.04f && std::abs(dg) < 0.04f;
    }
    size_t SceneTriangles() const {
        size_t n = 0;
        for (MeshRenderer* r : engine->Find(name + "Range")->GetComponentsInChildren<MeshRenderer>()) n += r->mesh ? r->mesh->triangleCount() : 0;
        return n;
    }

    Level level = Level::Wilbur;
    std::string name;
};

TEST_P(RangePictureTest, ThePlayerSeesTheRangeAndTheStagesBoardsAtTheStart) {
    ASSERT_TRUE(StepUntilTheStageStarts());
    Draw(2);
    if (HasFailure()) return;
    std::printf("%s from the player's place: %s, %d draw calls, %zu triangles in the range\n", name.c_str(),
                Save("range-" + name + ".png").c_str(), render->stats().drawCalls, SceneTriangles());
    Camera* camera = core::CameraManager::Instance()->MainCamera();
    ASSERT_NE(camera, nullptr);
    // The sky overhead is bluer than the ground underfoot, whatever the light.
    const Rgb sky = At(kWidth / 2, kHeight - 4), ground = At(kWidth / 2, 30);
    EXPECT_GT(sky.b - sky.r, ground.b - ground.r) << "sky " << sky.r << "," << sky.g << "," << sky.b << ", ground " << ground.r
                                                  << "," << ground.g << "," << ground.b;
    // Each standing board of the stage that is in view changes the picture where its target point
    // shows: with the boards put away what stands behind shows there instead.
    GameObject* root = engine->Find(name + "Range");
    ASSERT_NE(root, nullptr);
    Transform* stage = root->transform().Find("Stage One Targets");
    ASSERT_NE(stage, nullptr);
    struct Seen {
        std::string name;
        int x, y;
        Rgb with;
    };
    std::vector<Seen> seen;
    for (int i = 0; i < stage->childCount(); ++i) {
        GameObject& stand = stage->GetChild(i)->gameObject();
        const std::string board = stand.name().substr(0, stand.name().size() - std::string(" Stand").size());
        Transform* point = stand.transform().Find(board + "/TargetPoint");
        ASSERT_NE(point, nullptr) << board;
        if (stand.GetComponent<game::BoardPath>()) continue;  // on its way somewhere
        const Vector3 s = camera->WorldToScreenPoint(point->position());
        if (s.z <= 0.0f || s.x < 0 || s.y < 0 || s.x >= kWidth || s.y >= kHeight) continue;
        seen.push_back({board, int(s.x), int(s.y), At(int(s.x), int(s.y))});
    }
    stage->gameObject().SetActive(false);
    Draw(1);
    int painted = 0;
    for (const Seen& s : seen) {
        const Rgb without = At(s.x, s.y);
        const int change = std::abs(s.with.r - without.r) + std::abs(s.with.g - without.g) + std::abs(s.with.b - without.b);
        EXPECT_GT(change, 30) << s.name << " at " << s.x << ", " << s.y;
        painted += change > 30 ? 1 : 0;
    }
    stage->gameObject().SetActive(true);
    EXPECT_GE(painted, 3) << "most of the stage's boards are in view";
    // The opponent stands where the player sees him.
    if (level != Level::Tutorial) {
        auto* opponent = engine->FindObjectOfType<targets::ComputerArcher>();
        ASSERT_NE(opponent, nullptr);
        const Vector3 s = camera->WorldToScreenPoint(opponent->transform().position() + Vector3(0, 1.0f, 0));
        EXPECT_GT(s.z, 0.0f);
        EXPECT_GT(s.x, 0.0f);
        EXPECT_LT(s.x, float(kWidth));
    }
    EXPECT_LT(SceneTriangles(), 90000u);
    EXPECT_LT(render->stats().drawCalls, 80);
}

TEST_P(RangePictureTest, TheOpponentStandsOnHisStandInHisOwnColours) {
    if (level == Level::Tutorial) GTEST_SKIP() << "no opponent in the practice yard";
    ASSERT_TRUE(StepUntilTheStageStarts());
    auto* opponent = engine->FindObjectOfType<targets::ComputerArcher>();
    ASSERT_NE(opponent, nullptr);
    // A camera of our own, in front of him and a little above, drawn over the player's view.
    const Transform& at = opponent->transform();
    GameObject* eye = engine->CreateGameObject("Portrait Camera");
    const Vector3 front = math::Normalized(Vector3(at.forward().x, 0.0f, at.forward().z));
    eye->transform().SetPosition(at.position() + front * 4.2f + Vector3(0.0f, 1.3f, 0.0f));
    eye->transform().SetRotation(math::LookRotation(-front + Vector3(0.0f, -0.05f, 0.0f), math::kUp));
    auto* camera = eye->AddComponent<Camera>();
    camera->SetDepth(5.0f);
    camera->fieldOfView = 40.0f;
    Draw(2);
    if (HasFailure()) return;
    std::printf("%s on his stand: %s\n", name.c_str(), Save("range-" + name + "-opponent.png").c_str());
    const game::OpponentLook look = game::LoadOpponentLook(*engine, name);
    auto count = [&](const Vector3& world, int half, const Color& paint) {
        const Vector3 s = camera->WorldToScreenPoint(world);
        int n = 0;
        for (int y = int(s.y) - half; y <= int(s.y) + half; ++y) {
            for (int x = int(s.x) - half; x <= int(s.x) + half; ++x) n += Like(At(x, y), paint) ? 1 : 0;
        }
        return n;
    };
    EXPECT_GT(count(at.position() + Vector3(0.0f, 1.05f * look.height, 0.0f), 12, look.tunic), 40) << "his tunic";
    EXPECT_GT(count(at.position() + Vector3(0.0f, 1.55f * look.height, 0.0f), 8, look.skin), 8) << "his face";
}

INSTANTIATE_TEST_SUITE_P(Levels, RangePictureTest, ::testing::ValuesIn(core::kAllLevels),
                         [](const ::testing::TestParamInfo<Level>& param) { return std::string(core::LevelName(param.param)); });

}  // namespace
}  // namespace fw::testing
