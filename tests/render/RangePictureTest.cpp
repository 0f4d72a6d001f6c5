// The Wilbur range seen from the player's place on the real renderer: sky above, meadow below, the
// boards in their paint where they stand, and a triangle count a phone can carry.
#include "game/ArtPalette.h"
#include "game/RangeLayout.h"
#include "game/RangeScene.h"
#include "platform/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "tests/render/GlPictureFixture.h"

namespace fw {
namespace {

using testing::Rgb;

class WilburPictureTest : public testing::GlPictureFixture {
protected:
    // Loads the layout file the game uses and builds the range with a camera at the player's eye.
    game::BuiltRange BuildWithCamera() {
        game::BuiltRange range = game::BuildRange(*engine, game::LoadRangeLayout(*engine, "Wilbur"), "WilburRange");
        GameObject* eye = engine->CreateGameObject("Main Camera");
        eye->transform().SetPosition(range.playerEye);
        eye->transform().SetEulerAngles({5.0f, 0.0f, 0.0f});
        camera = eye->AddComponent<Camera>();
        camera->nearClipPlane = 0.1f;
        camera->farClipPlane = 800.0f;
        return range;
    }
    Camera* camera = nullptr;
};

TEST_F(WilburPictureTest, PlayerSeesSkyMeadowAndPaintedBoards) {
    game::BuiltRange range = BuildWithCamera();
    ASSERT_NE(camera, nullptr);
    Draw(3);
    if (HasFailure()) return;
    std::printf("Wilbur range: %s, %zu triangles\n", Save("fletchwin-wilbur.png").c_str(), range.triangles);


    // Sky at the top: blue, brighter in blue than in red.
    Rgb top = At(width / 2, height - 4);
    EXPECT_GT(top.b, top.r + 30) << top.r << "," << top.g << "," << top.b;
    EXPECT_LT(Distance(top, game::palette::kSky), 90);
    // Meadow at the bottom: green above red and blue.
    for (int x : {width / 5, width / 2, width * 4 / 5}) {
        Rgb low = At(x, 12);
        EXPECT_GT(low.g, low.r + 15) << "x " << x << ": " << low.r << "," << low.g << "," << low.b;
        EXPECT_GT(low.g, low.b + 25) << "x " << x;
    }
    // Each standing board of the first stage changes the picture where its target point projects:
    // with the boards switched off the meadow or sky behind shows there instead.
    struct Seen {
        std::string name;
        int x, y;
        Rgb with;
    };
    std::vector<Seen> seen;
    for (const Ref<GameObject>& stand : range.boards[0]) {
        ASSERT_TRUE(stand);
        const std::string name = stand->name().substr(0, stand->name().size() - std::string(" Stand").size());
        Transform* point = stand->transform().Find(name + "/TargetPoint");
        ASSERT_NE(point, nullptr) << name;
        Vector3 s = camera->WorldToScreenPoint(point->position());
        if (s.z <= 0.0f || s.x < 0 || s.y < 0 || s.x >= width || s.y >= height) continue;
        seen.push_back({name, int(s.x), int(s.y), At(int(s.x), int(s.y))});
    }
    game::SelectRangeStage(*range.root, 2);
    Draw(1);
    if (HasFailure()) return;
    std::printf("second stage: %s\n", Save("fletchwin-wilbur-stage2.png").c_str());
    int painted = 0;
    for (const Seen& s : seen) {
        Rgb without = At(s.x, s.y);
        int change = std::abs(s.with.r - without.r) + std::abs(s.with.g - without.g) + std::abs(s.with.b - without.b);
        EXPECT_GT(change, 40) << s.name << " " << s.with.r << "," << s.with.g << "," << s.with.b;
        painted += change > 40;
    }
    EXPECT_GE(painted, 5) << "most boards of the first stage are in view";
    EXPECT_LT(range.triangles, 50000u);
    EXPECT_GT(range.triangles, 5000u);
    EXPECT_LT(render->stats().drawCalls, 60);
}

TEST_F(WilburPictureTest, OpponentStandsInThePlayersView) {
    game::BuiltRange range = BuildWithCamera();
    ASSERT_NE(camera, nullptr);
    ASSERT_TRUE(range.opponentStand);
    Vector3 s = camera->WorldToScreenPoint(range.opponentStand->transform().position() + Vector3(0, 1.0f, 0));
    EXPECT_GT(s.z, 0.0f);
    EXPECT_GT(s.x, 0.0f);
    EXPECT_LT(s.x, float(kWidth));
    EXPECT_GT(s.y, 0.0f);
    EXPECT_LT(s.y, float(kHeight));
}

}  // namespace
}  // namespace fw
