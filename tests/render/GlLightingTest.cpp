// Each shader variant on the real GL renderer: a small square facing the camera shows the colour the
// light model gives for its material (texture, sun and ambient, fog, both faces lit), and a curved
// surface is lit per pixel where light per vertex would be far off.
#include <cctype>
#include <memory>
#include <string>

#include "platform/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "tests/render/GlPictureFixture.h"

namespace fw {
namespace {

using testing::Rgb;

constexpr Color kAlbedo{0.8f, 0.6f, 0.4f};
constexpr Color kTexel{0.5f, 1.0f, 0.75f};
constexpr Color kSun{0.5f, 0.5f, 0.5f};
constexpr Color kSky{0.3f, 0.3f, 0.3f};     // ambient from above
constexpr Color kGround{0.1f, 0.1f, 0.1f};  // ambient from below
constexpr Color kFog{0.2f, 0.4f, 0.9f};

struct LightCase {
    const char* what;
    bool lit, textured, fog, doubleSided, fromBehind;
    Color expected;
};

// Facing the camera its normal is level, so the ambient is half sky, half ground: 0.2.
constexpr float kAmbient = 0.2f;

class GlLightingTest : public testing::GlPictureFixture, public ::testing::WithParamInterface<LightCase> {
protected:
    void SetUp() override {
        GlPictureFixture::SetUp();
        if (HasFatalFailure()) return;
        SceneLighting& light = render->lighting();
        light.sunDirection = {0, 0, 1};  // shining along the view
        light.sunColor = kSun;
        light.ambientSky = kSky;
        light.ambientGround = kGround;
        light.fogColor = kFog;
        light.fogStart = 0.0f;
        light.fogEnd = 10.0f;  // the square at 5 m is half hidden
        GameObject* eye = engine->CreateGameObject("Camera");
        eye->transform().SetPosition({0, 0, -5});
        camera = eye->AddComponent<Camera>();
        camera->backgroundColor = Color(0, 0, 0);
    }
    // Lit per pixel, a colour is the albedo under the ambient and the sun at this normal.
    static Color Lit(const Color& albedo, float sun) {
        const float l = kAmbient + kSun.r * sun;
        return Color(albedo.r * l, albedo.g * l, albedo.b * l);
    }
    Camera* camera = nullptr;
};

TEST_P(GlLightingTest, TheSquareShowsTheColourOfItsMaterialsLight) {
    const LightCase& c = GetParam();
    render->lighting().fog = c.fog;
    GameObject* square = engine->CreateGameObject("Square");
    // Seen from behind: turned round, so its front looks away and the sun shines on its back.
    if (c.fromBehind) square->transform().SetEulerAngles({0, 180, 0});
    auto* r = square->AddComponent<MeshRenderer>();
    r->mesh = MeshBuilder::Quad(0.3f, 0.3f);
    Material& m = r->material();
    m.color = kAlbedo;
    m.lit = c.lit;
    m.doubleSided = c.doubleSided;
    if (c.textured) {
        auto texture = std::make_shared<Texture>(4, 4);
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 4; ++x) texture->SetPixel(x, y, kTexel);
        }
        texture->Apply();
        m.mainTexture = texture;
    }
    Draw(2);
    if (HasFailure()) return;
    const Rgb p = At(kWidth / 2, kHeight / 2);
    EXPECT_LE(Distance(p, c.expected), 8) << c.what << ": " << p.r << "," << p.g << "," << p.b << " for "
                                          << c.expected.r * 255 << "," << c.expected.g * 255 << "," << c.expected.b * 255;
}

Color Mul(const Color& a, const Color& b) { return Color(a.r * b.r, a.g * b.g, a.b * b.b); }
Color HalfFog(const Color& c) { return Color((c.r + kFog.r) / 2, (c.g + kFog.g) / 2, (c.b + kFog.b) / 2); }
Color LitFront(const Color& albedo) { return Color(albedo.r * 0.7f, albedo.g * 0.7f, albedo.b * 0.7f); }

INSTANTIATE_TEST_SUITE_P(
    Variants, GlLightingTest,
    ::testing::Values(LightCase{"unlit", false, false, false, false, false, kAlbedo},
                      LightCase{"unlit textured", false, true, false, false, false, Mul(kAlbedo, kTexel)},
                      LightCase{"lit", true, false, false, false, false, LitFront(kAlbedo)},
                      LightCase{"lit textured", true, true, false, false, false, LitFront(Mul(kAlbedo, kTexel))},
                      LightCase{"unlit in fog", false, false, true, false, false, HalfFog(kAlbedo)},
                      LightCase{"lit in fog", true, false, true, false, false, HalfFog(LitFront(kAlbedo))},
                      LightCase{"lit textured in fog", true, true, true, false, false,
                                HalfFog(LitFront(Mul(kAlbedo, kTexel)))},
                      // Its back faces the camera and the sun: lit as its front would be.
                      LightCase{"double-sided, back", true, false, false, true, true, LitFront(kAlbedo)},
                      LightCase{"double-sided textured in fog, back", true, true, true, true, true,
                                HalfFog(LitFront(Mul(kAlbedo, kTexel)))}),
    [](const ::testing::TestParamInfo<LightCase>& param) {
        std::string name = param.param.what;
        for (char& ch : name) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return name;
    });

// Corner normals turned 60 degrees left and right: at the middle the normal points at the sun. Light
// blended from the corners would give cos 60 = half the sun there; per pixel it is the whole sun.
TEST_F(GlLightingTest, ACurvedSurfaceIsLitPerPixel) {
    render->lighting().fog = false;
    for (bool doubleSided : {false, true}) {
        auto mesh = std::make_shared<Mesh>();
        mesh->positions = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
        const Vector3 left = math::Normalized(Vector3(-0.866f, 0, -0.5f)), right = math::Normalized(Vector3(0.866f, 0, -0.5f));
        mesh->normals = {left, right, right, left};
        mesh->indices = {0, 2, 1, 0, 3, 2};
        mesh->MarkChanged();
        GameObject* panel = engine->CreateGameObject("Panel");
        auto* r = panel->AddComponent<MeshRenderer>();
        r->mesh = mesh;
        r->material().color = Color(1, 1, 1);
        r->material().doubleSided = doubleSided;
        // Facing the camera its normal in the middle is (0, 0, -1); the sun comes from the camera.
        render->lighting().sunDirection = {0, 0, 1};
        Draw(2);
        if (HasFailure()) return;
        const Rgb middle = At(kWidth / 2, kHeight / 2);
        EXPECT_LE(Distance(middle, Lit(Color(1, 1, 1), 1.0f)), 8)
            << (doubleSided ? "double-sided: " : "") << middle.r << "," << middle.g << "," << middle.b;
        engine->Destroy(panel);
    }
}

}  // namespace
}  // namespace fw
