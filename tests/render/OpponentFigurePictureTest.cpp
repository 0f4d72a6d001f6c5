// The five opponents' figures side by side on the real renderer, each drawn from his own description:
// the colours of his tunic, his hair or hat and his beard show where they should, and he is as tall
// and as broad as his description makes him.
#include <string>

#include "core/Level.h"
#include "game/ArcherFigure.h"
#include "game/OpponentFigure.h"
#include "game/OpponentLook.h"
#include "platform/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "tests/render/GlPictureFixture.h"

namespace fw {
namespace {

using testing::Rgb;

class OpponentFigurePictureTest : public testing::GlPictureFixture {
protected:
    // A pixel of this paint in some light: the same hue and saturation, brighter or darker.
    static bool Like(const Rgb& p, const Color& paint) {
        const float sum = float(p.r + p.g + p.b) + 1.0f, paintSum = (paint.r + paint.g + paint.b) * 255.0f + 1.0f;
        const float dr = float(p.r) / sum - paint.r * 255.0f / paintSum, dg = float(p.g) / sum - paint.g * 255.0f / paintSum;
        const float light = sum / paintSum;
        return std::abs(dr) < 0.035f && std::abs(dg) < 0.035f && light > 0.45f && light < 1.9f;
    }
    // Pixels in a box around where the world point shows that are of the paint.
    int CountLike(const Vector3& world, int half, const Color& paint) const {
        const Vector3 at = camera->WorldToScreenPoint(world);
        int n = 0;
        for (int y = int(at.y) - half; y <= int(at.y) + half; ++y) {
            for (int x = int(at.x) - half; x <= int(at.x) + half; ++x) n += Like(At(x, y), paint) ? 1 : 0;
        }
        return n;
    }
    Camera* camera = nullptr;
};

TEST_F(OpponentFigurePictureTest, EachOpponentIsDrawnFromHisDescription) {
    if (RenderSystem* rs = render) {
        rs->lighting().sunDirection = math::Normalized(Vector3(-0.3f, -0.6f, 0.75f));
        rs->lighting().fog = false;
    }
    GameObject* eye = engine->CreateGameObject("Main Camera");
    eye->transform().SetPosition({0.0f, 1.25f, -4.6f});
    eye->transform().SetEulerAngles({4.0f, 0.0f, 0.0f});
    camera = eye->AddComponent<Camera>();
    camera->fieldOfView = 38.0f;
    camera->backgroundColor = Color::Hex(0xC9D9C0);

    struct Shown {
        game::OpponentLook look;
        Vector3 feet;
        float height;  // of the figure's meshes, metres
    };
    std::vector<Shown> shown;
    float x = -2.4f;
    for (core::Level level : core::kOpponentLevels) {
        const std::string name(core::LevelName(level));
        GameObject* holder = engine->CreateGameObject(name);
        holder->transform().SetPosition({x, 0.0f, 0.0f});
        holder->transform().SetEulerAngles({0.0f, 180.0f, 0.0f});  // facing the camera
        game::OpponentLook look = game::LoadOpponentLook(*engine, name);
        game::BuildOpponentFigure(*engine, &holder->transform(), look);
        float top = 0.0f;
        for (MeshRenderer* r : holder->GetComponentsInChildren<MeshRenderer>()) top = std::max(top, r->bounds().max().y);
        shown.push_back({look, holder->transform().position(), top});
        x += 1.2f;
    }
    Draw(2);
    if (HasFailure()) return;
    std::printf("opponents: %s\n", Save("fletchwin-opponents.png").c_str());

    for (const Shown& s : shown) {
        SCOPED_TRACE(s.look.name);
        const float h = s.look.height;
        EXPECT_GT(CountLike(s.feet + Vector3(0.0f, 1.05f * h, 0.0f), 6, s.look.tunic), 20) << "the tunic";
        const Color crown = s.look.hat == "none" ? s.look.hair : s.look.hatColour;
        const float crownHeight = s.look.hat == "cap" || s.look.hat == "featheredCap" ? 1.71f : 1.62f;  // a cap sits high
        EXPECT_GT(CountLike(s.feet + Vector3(0.0f, crownHeight * h, 0.0f), 4, crown), 6) << "the hair or the hat";
        if (s.look.beard != "none") {
            EXPECT_GT(CountLike(s.feet + Vector3(0.0f, 1.46f * h, -0.12f), 3, s.look.beardColour), 4) << "the beard";
        }
        EXPECT_NEAR(s.height, 1.72f * h, 0.12f) << "as tall as he is described";
    }
    // And their heads close up, where a person looks first.
    eye->transform().SetPosition({0.0f, 1.62f, -9.0f});
    eye->transform().SetEulerAngles({0.0f, 0.0f, 0.0f});
    camera->fieldOfView = 21.0f;
    Draw(1);
    std::printf("their heads: %s\n", Save("fletchwin-opponent-heads.png").c_str());
    // Bjorn is the broadest, Fitzroy the leanest.
    EXPECT_GT(shown[1].look.width, shown[0].look.width);
    EXPECT_LT(shown[2].look.width, shown[3].look.width);
}

}  // namespace
}  // namespace fw
