// The render scale on the real GL renderer: the 3D view (cameras marked renderScaled) is drawn smaller
// and stretched over the whole screen, while the other cameras and the screen layer stay sharp.
// Orthographic cameras one world unit per screen pixel put every edge on a known pixel column.
#include <cmath>
#include <memory>
#include <utility>

#include "platform/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ScreenImage.h"
#include "tests/render/GlPictureFixture.h"

namespace fw {
namespace {

using testing::Rgb;

constexpr Color kViewBackground{0.2f, 0.3f, 0.9f};
constexpr Color kPaint{1.0f, 0.1f, 0.1f};
constexpr Color kOverlay{0.1f, 0.9f, 0.1f};
constexpr Color kBelow{0.9f, 0.9f, 0.2f};
constexpr int kViewLayer = 3, kOverlayLayer = 5;

class RenderScaleTest : public testing::GlPictureFixture {
protected:
    // A camera one unit per pixel, drawing one layer.
    Camera* AddCamera(const char* name, int layer, float depth, bool scaled) {
        GameObject* eye = engine->CreateGameObject(name);
        eye->transform().SetPosition({0, 0, -10});
        auto* camera = eye->AddComponent<Camera>();
        camera->orthographic = true;
        camera->orthographicSize = kHeight / 2.0f;
        camera->cullingMask = 1u << layer;
        camera->SetDepth(depth);
        camera->renderScaled = scaled;
        return camera;
    }
    // An unlit rectangle between screen columns x0..x1 and rows y0..y1 (pixels from the bottom-left).
    void AddRectangle(int layer, const Color& color, float x0, float x1, float y0, float y1) {
        GameObject* g = engine->CreateGameObject("Rectangle");
        g->SetLayer(layer);
        g->transform().SetPosition({(x0 + x1) / 2 - kWidth / 2.0f, (y0 + y1) / 2 - kHeight / 2.0f, 0});
        auto* r = g->AddComponent<MeshRenderer>();
        r->mesh = MeshBuilder::Quad(x1 - x0, y1 - y0);
        r->material().color = color;
        r->material().lit = false;
    }
    static Color Mix(const Color& a, const Color& b, float t) {
        return Color(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t);
    }
};

// The view's paint ends at column 480; the overlay's green fills the rows below 100; a screen
// picture one pixel wide stands at column 700.
TEST_F(RenderScaleTest, TheViewIsStretchedWhileOverlaysAndPicturesStaySharp) {
    AddCamera("View", kViewLayer, 0, true)->backgroundColor = kViewBackground;
    AddRectangle(kViewLayer, kPaint, 0, 480, 0, kHeight);
    Camera* overlay = AddCamera("Overlay", kOverlayLayer, 1, false);
    overlay->clearFlags = CameraClearFlags::DepthOnly;
    AddRectangle(kOverlayLayer, kOverlay, 0, kWidth, 0, 100);
    auto* picture = engine->CreateGameObject("Line")->AddComponent<ScreenImage>();
    picture->pixelRect = {700, 200, 1, 100};
    picture->color = Color(0, 0, 0);

    Draw(1);
    if (HasFailure()) return;
    EXPECT_LE(Distance(At(479, 300), kPaint), 4) << "at full resolution the edge is sharp";
    EXPECT_LE(Distance(At(480, 300), kViewBackground), 4);

    render->SetRenderScale(0.5f);
    Draw(1);
    if (HasFailure()) return;
    Save("fletchwin-render-scale-half.png");
    // Column 479 samples the half-size view a quarter of a small pixel from the edge.
    EXPECT_LE(Distance(At(479, 300), Mix(kPaint, kViewBackground, 0.25f)), 12)
        << At(479, 300).r << "," << At(479, 300).g << "," << At(479, 300).b;
    EXPECT_LE(Distance(At(470, 300), kPaint), 4) << "the view still fills its place";
    EXPECT_LE(Distance(At(kWidth - 2, kHeight - 2), kViewBackground), 4) << "and the whole screen";
    EXPECT_LE(Distance(At(300, 99), kOverlay), 4) << "the overlay camera keeps the full resolution";
    EXPECT_LE(Distance(At(300, 100), kPaint), 4);
    EXPECT_LE(Distance(At(700, 250), Color(0, 0, 0)), 2) << "the screen layer too";
    EXPECT_LE(Distance(At(699, 250), kViewBackground), 4);
    EXPECT_LE(Distance(At(701, 250), kViewBackground), 4);
}

// A scaled camera that keeps the picture below it (depth only, half the screen) draws over what the
// full-resolution camera before it left there.
TEST_F(RenderScaleTest, AScaledCameraOverAnotherKeepsWhatIsBelowIt) {
    AddCamera("Below", kOverlayLayer, 0, false)->backgroundColor = kBelow;
    Camera* view = AddCamera("View", kViewLayer, 1, true);
    view->clearFlags = CameraClearFlags::DepthOnly;
    view->rect = {0.0f, 0.0f, 0.5f, 1.0f};
    view->orthographicSize = kHeight / 2.0f;
    AddRectangle(kViewLayer, kPaint, 0, 2000, 0, kHeight);  // covers its whole rectangle
    render->SetRenderScale(0.75f);
    Draw(1);
    if (HasFailure()) return;
    EXPECT_LE(Distance(At(200, 300), kPaint), 4) << "the scaled view in its half";
    EXPECT_LE(Distance(At(800, 300), kBelow), 6) << "the picture below it in the other half";
}

TEST(RenderScaleSettingTest, TheScaleStaysWithinHalfAndOne) {
    RenderSystem render(nullptr);
    const std::pair<float, float> cases[] = {{0.75f, 0.75f}, {0.2f, 0.5f}, {1.5f, 1.0f}, {std::nanf(""), 1.0f}};
    for (auto [asked, kept] : cases) {
        render.SetRenderScale(asked);
        EXPECT_FLOAT_EQ(render.renderScale(), kept) << asked;
    }
}

}  // namespace
}  // namespace fw
