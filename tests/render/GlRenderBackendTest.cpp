// The real GL renderer on SDL's offscreen driver (no display): draws the demo range and checks the
// picture it read back.
#include <gtest/gtest.h>

#include "game/DemoRange.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/ImageFile.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/ScreenImage.h"
#include "platform/render/ScreenText.h"
#include "platform/render/TextMesh.h"
#include "platform/sdl/GlRenderBackend.h"
#include "platform/Log.h"
#include "platform/sdl/SdlLoop.h"
#include "platform/sdl/SdlWindow.h"

// Mesa's driver start-up and shader compiler leave allocations whose stacks end in unloaded code, so
// leak checking cannot tell them from ours; this program runs with the other AddressSanitizer checks
// only. Everything outside the GL calls is leak-checked in test_platform on the headless renderer.
extern "C" const char* __lsan_default_options() { return "detect_leaks=0"; }
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

namespace fw {
namespace {

struct Pixel {
    int r, g, b;
};

class GlRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(window.Open({.width = 960, .height = 540, .vsync = false, .resizable = false}))
            << "no GL context on the offscreen driver";
        auto backend = std::make_unique<GlRenderBackend>();
        ASSERT_TRUE(backend->Initialise());
        engine = std::make_unique<Engine>();
        render = engine->AddSystem(std::make_unique<RenderSystem>(std::move(backend), 960, 540));
    }
    void TearDown() override {
        engine.reset();  // GL objects go before the context
        window.Close();
    }
    // Steps frames at 1/60 s and reads the last picture back.
    void Draw(int frames) {
        for (int i = 0; i < frames; ++i) engine->Step(1.0f / 60.0f);
        ASSERT_TRUE(render->backend().ReadPixels(rgba, width, height));
        ASSERT_EQ(width, 960);
        ASSERT_EQ(height, 540);
    }
    // Screen coordinates from the bottom-left, like the engine's.
    Pixel At(int x, int y) const {
        const uint8_t* p = &rgba[(size_t(height - 1 - y) * size_t(width) + size_t(x)) * 4];
        return {p[0], p[1], p[2]};
    }
    static bool Near(const Pixel& p, const Color& c, int tolerance) {
        return std::abs(p.r - int(c.r * 255)) <= tolerance && std::abs(p.g - int(c.g * 255)) <= tolerance &&
               std::abs(p.b - int(c.b * 255)) <= tolerance;
    }

    SdlWindow window;
    std::unique_ptr<Engine> engine;
    RenderSystem* render = nullptr;
    std::vector<uint8_t> rgba;
    int width = 0, height = 0;
};

TEST_F(GlRenderTest, DemoRangeShowsSkyBoardsAndText) {
    LogCapture log;
    game::DemoRange demo = game::BuildDemoRange(*engine);
    Draw(10);
    if (HasFailure()) return;
    EXPECT_EQ(log.Count(LogLevel::Error, ""), 0) << "no errors from the driver, the font or the shaders";
    WritePng(::testing::TempDir() + "fletchwin-demo.png", rgba, width, height);

    // Not one flat colour.
    int distinct = 0;
    Pixel first = At(0, 0);
    for (int y = 0; y < height; y += 7) {
        for (int x = 0; x < width; x += 7) {
            Pixel p = At(x, y);
            distinct += std::abs(p.r - first.r) + std::abs(p.g - first.g) + std::abs(p.b - first.b) > 30;
        }
    }
    EXPECT_GT(distinct, 1000);

    // The sky at the top, in the middle (away from the corner text).
    EXPECT_TRUE(Near(At(width / 2, height - 3), demo.sky, 6))
        << "top " << At(width / 2, height - 3).r << "," << At(width / 2, height - 3).g << ","
        << At(width / 2, height - 3).b;

    // The deer board's paint where its body projects: orange-brown, not sky or grass.
    GameObject* deer = demo.deerBoard.get();
    ASSERT_NE(deer, nullptr);
    Transform* board = deer->transform().Find("Board");
    ASSERT_NE(board, nullptr);
    Vector3 body = board->TransformPoint({0.0f, 0.65f, -0.05f});
    Vector3 s = demo.camera->WorldToScreenPoint(body);
    ASSERT_GT(s.z, 0.0f);
    Pixel paint = At(int(s.x), int(s.y));
    EXPECT_GT(paint.r, paint.g + 15) << paint.r << "," << paint.g << "," << paint.b;
    EXPECT_GT(paint.g, paint.b + 15) << paint.r << "," << paint.g << "," << paint.b;
    EXPECT_FALSE(Near(paint, demo.sky, 40));

    // The frame time in dark ink in the top-left corner over the sky.
    int ink = 0;
    for (int y = height - 45; y < height - 5; ++y) {
        for (int x = 5; x < 200; ++x) ink += At(x, y).r < 100 && At(x, y).b < 100;
    }
    EXPECT_GT(ink, 100) << "screen text drawn";
    EXPECT_NE(demo.frameTime->text.find("ms"), std::string::npos);

    // The 3D title: parchment pixels around where its centre projects.
    Vector3 t = demo.camera->WorldToScreenPoint(demo.title->transform().position());
    int parchment = 0;
    for (int y = int(t.y) - 30; y < int(t.y) + 30; ++y) {
        for (int x = int(t.x) - 150; x < int(t.x) + 150; ++x) parchment += Near(At(x, y), Color::Hex(0xEFE2C0), 30);
    }
    EXPECT_GT(parchment, 50) << "3D text drawn";
    EXPECT_GT(render->stats().drawCalls, 3);
    EXPECT_LT(render->stats().drawCalls, 40) << "runs of the same material and mesh are batched";
}

TEST_F(GlRenderTest, ScreenshotRunWritesThePictureOfTheLastFrame) {
    game::BuildDemoRange(*engine);
    SdlLoop loop(*engine, window, *render);
    const std::string file = ::testing::TempDir() + "fletchwin-shot.png";
    ASSERT_EQ(loop.Run({.frames = 3, .fixedStep = true, .screenshotPath = file, .frameCap = false}), 0);
    EXPECT_EQ(engine->time().frameCount, 3);
    std::vector<uint8_t> png;
    int w = 0, h = 0;
    ASSERT_TRUE(ReadPng(file, png, w, h));
    EXPECT_EQ(w, 960);
    EXPECT_EQ(h, 540);
    // The sky colour at the top row of the file (files run top down).
    EXPECT_NEAR(png[(480) * 4 + 2], int(0xE8), 6);

    LogCapture log;
    EXPECT_EQ(loop.Run({.frames = 1, .fixedStep = true, .screenshotPath = "/nonexistent-dir/x.png", .frameCap = false}), 1)
        << "a screenshot that cannot be written is a failure";
    EXPECT_EQ(log.Count(LogLevel::Error, "Screenshot: cannot write \"/nonexistent-dir/x.png\""), 1);
}

// One lit, textured cube per test: clear flags, culling masks, viewports, fades and targets.
class GlSceneTest : public GlRenderTest {
protected:
    void SetUp() override {
        GlRenderTest::SetUp();
        if (HasFatalFailure()) return;
        GameObject* eye = engine->CreateGameObject("Camera");
        eye->transform().SetPosition({0, 0, -5});
        camera = eye->AddComponent<Camera>();
        camera->backgroundColor = Color(0.2f, 0.3f, 0.9f);
        GameObject* box = engine->CreateGameObject("Box");
        cube = box->AddComponent<MeshRenderer>();
        cube->mesh = MeshBuilder::Box({2, 2, 2});
        cube->material().color = Color(1.0f, 0.1f, 0.1f);
        cube->material().lit = false;
    }
    Camera* camera = nullptr;
    MeshRenderer* cube = nullptr;
};

TEST_F(GlSceneTest, UnlitCubeShowsItsColourInFrontOfTheBackground) {
    Draw(1);
    EXPECT_TRUE(Near(At(480, 270), Color(1.0f, 0.1f, 0.1f), 3));
    EXPECT_TRUE(Near(At(10, 10), Color(0.2f, 0.3f, 0.9f), 3));
}

// A far mesh stands in for the mesh once its nearest point is far enough off, and only then; an
// orthographic camera always draws the mesh itself.
TEST_F(GlSceneTest, TheFarMeshIsDrawnFromItsDistanceOn) {
    cube->farMesh = MeshBuilder::Box({0.5f, 0.5f, 0.5f});  // smaller: the background shows around it
    struct Case {
        const char* what;
        float farFrom;
        float viewHeight;
        bool orthographic;
        bool farDrawn;
    };
    // The cube's nearest face is 4 m from the camera.
    const Case cases[] = {
        {"nearer than its distance", 10.0f, 60.0f, false, false},
        {"beyond its distance", 3.0f, 60.0f, false, true},
        {"no distance set", 0.0f, 60.0f, false, false},
        {"seen by an orthographic camera", 3.0f, 60.0f, true, false},
        {"beyond it, but zoomed in threefold", 3.0f, 20.0f, false, false},
    };
    for (const Case& c : cases) {
        cube->farFrom = c.farFrom;
        camera->fieldOfView = c.viewHeight;
        camera->orthographic = c.orthographic;
        camera->orthographicSize = 2.0f;
        Draw(1);
        const Color cubeColour(1.0f, 0.1f, 0.1f);
        EXPECT_TRUE(Near(At(480, 270), cubeColour, 3)) << c.what << ": the middle shows the cube";
        const Pixel p = At(480 + 100, 270);
        EXPECT_EQ(Near(p, Color(0.2f, 0.3f, 0.9f), 3), c.farDrawn) << c.what << ": beside the middle";
    }
}

TEST_F(GlSceneTest, MaskedLayerAndDisabledRendererDrawNothing) {
    cube->gameObject().SetLayer(21);
    camera->cullingMask = ~(1u << 21);
    Draw(1);
    EXPECT_TRUE(Near(At(480, 270), Color(0.2f, 0.3f, 0.9f), 3));
    camera->cullingMask = ~0u;
    cube->SetEnabled(false);
    Draw(1);
    EXPECT_TRUE(Near(At(480, 270), Color(0.2f, 0.3f, 0.9f), 3));
}

TEST_F(GlSceneTest, FadeQuadCoversTheCamerasPicture) {
    camera->fadeColor = Color(0, 0, 0, 1);
    Draw(1);
    EXPECT_TRUE(Near(At(480, 270), Color(0, 0, 0), 2));
    camera->fadeColor = Color(1, 1, 1, 0.5f);
    Draw(1);
    Pixel p = At(10, 10);
    EXPECT_NEAR(p.b, (int(0.9f * 255) + 255) / 2, 3);
}

TEST_F(GlSceneTest, SecondCameraInAViewportDrawsOverTheFirst) {
    GameObject* eye = engine->CreateGameObject("Overlay");
    eye->transform().SetPosition({0, 0, -5});
    Camera* overlay = eye->AddComponent<Camera>();
    overlay->SetDepth(1);
    overlay->rect = {0.5f, 0.5f, 0.5f, 0.5f};
    overlay->backgroundColor = Color(0.1f, 0.8f, 0.1f);
    cube->gameObject().SetLayer(3);
    overlay->cullingMask = 0;
    Draw(1);
    EXPECT_TRUE(Near(At(900, 500), Color(0.1f, 0.8f, 0.1f), 3)) << "overlay's own background";
    EXPECT_TRUE(Near(At(430, 240), Color(1.0f, 0.1f, 0.1f), 3)) << "the first camera outside it";
    overlay->clearFlags = CameraClearFlags::DepthOnly;
    Draw(1);
    EXPECT_TRUE(Near(At(900, 500), Color(0.2f, 0.3f, 0.9f), 3)) << "depth-only keeps the picture below";
}

TEST_F(GlSceneTest, RenderTargetFeedsAMaterial) {
    // A second camera renders the cube into a 400×400 target; a screen picture shows it.
    auto target = std::make_shared<RenderTexture>(400, 400);
    GameObject* eye = engine->CreateGameObject("ArrowCamera");
    eye->transform().SetPosition({0, 0, -5});
    Camera* arrowCam = eye->AddComponent<Camera>();
    arrowCam->targetTexture = target;
    arrowCam->SetDepth(-1);
    arrowCam->backgroundColor = Color(0.9f, 0.9f, 0.1f);
    camera->SetEnabled(false);
    GameObject* pic = engine->CreateGameObject("Picture");
    auto* image = pic->AddComponent<ScreenImage>();
    image->texture = target;
    image->pixelRect = {0, 0, 200, 200};
    Draw(1);
    EXPECT_TRUE(Near(At(100, 100), Color(1.0f, 0.1f, 0.1f), 4)) << "cube in the middle of the target";
    EXPECT_TRUE(Near(At(3, 3), Color(0.9f, 0.9f, 0.1f), 4)) << "target background at its corner";
}

TEST_F(GlSceneTest, BlendedSurfaceMixesWithWhatIsBehindIt) {
    GameObject* pane = engine->CreateGameObject("Pane");
    pane->transform().SetPosition({0, 0, -2});
    auto* glass = pane->AddComponent<MeshRenderer>();
    glass->mesh = MeshBuilder::Quad(1, 1);
    glass->material().color = Color(1, 1, 1, 0.5f);
    glass->material().transparent = true;
    glass->material().lit = false;
    Draw(1);
    Pixel p = At(480, 270);
    EXPECT_NEAR(p.r, 255, 3);
    EXPECT_NEAR(p.g, (int(0.1f * 255) + 255) / 2, 4);
    EXPECT_NEAR(p.b, (int(0.1f * 255) + 255) / 2, 4);
}

// The sky stands behind everything, even where its mesh is nearer, and is opaque: its clouds' texture
// lies over its colour by the texture's alpha, the camera's background never shows through.
TEST_F(GlSceneTest, TheSkyIsOneOpaqueLayerBehindEverything) {
    GameObject* layer = engine->CreateGameObject("Sky");
    layer->transform().SetPosition({0, 0, -2});  // between the camera and the cube
    auto* sky = layer->AddComponent<MeshRenderer>();
    sky->mesh = MeshBuilder::Quad(10, 10);
    auto clouds = std::make_shared<Texture>(2, 2);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 2; ++x) clouds->SetPixel(x, y, Color(0.0f, 1.0f, 0.0f, 0.5f));
    }
    clouds->Apply();
    Material& m = sky->material();
    m.mainTexture = clouds;
    m.color = Color(0.0f, 0.0f, 1.0f);
    m.sky = true;
    m.lit = false;
    m.doubleSided = true;
    m.renderQueue = Material::kBackgroundQueue;
    Draw(1);
    EXPECT_TRUE(Near(At(480, 270), Color(1.0f, 0.1f, 0.1f), 3)) << "the cube in front of the sky";
    EXPECT_TRUE(Near(At(10, 10), Color(0.0f, 0.5f, 0.5f), 3)) << "half cloud over the blue, nothing of the background";
}

TEST_F(GlSceneTest, SunLightsTheFacesTurnedToItAndFogHidesTheDistance) {
    cube->material().lit = true;
    cube->material().color = Color(1, 1, 1);
    SceneLighting& light = render->lighting();
    light.sunDirection = {0, 0, 1};  // shining along the view, onto the face we see
    light.sunColor = Color(0.5f, 0.5f, 0.5f);
    light.ambientSky = light.ambientGround = Color(0.2f, 0.2f, 0.2f);
    Draw(1);
    EXPECT_TRUE(Near(At(480, 270), Color(0.7f, 0.7f, 0.7f), 3));
    light.sunDirection = {0, 0, -1};  // from behind: ambient only
    Draw(1);
    EXPECT_TRUE(Near(At(480, 270), Color(0.2f, 0.2f, 0.2f), 3));
    light.fog = true;
    light.fogColor = Color(0.9f, 0.6f, 0.3f);
    light.fogStart = 1.0f;
    light.fogEnd = 2.0f;
    Draw(1);
    EXPECT_TRUE(Near(At(480, 270), Color(0.9f, 0.6f, 0.3f), 3)) << "beyond the fog's end only fog shows";
}

TEST_F(GlSceneTest, ScreenPicturesStackByDepth) {
    auto* top = engine->CreateGameObject("Top")->AddComponent<ScreenImage>();
    top->pixelRect = {10, 10, 50, 50};
    top->color = Color(0, 1, 0);
    top->depth = 2;
    auto* below = engine->CreateGameObject("Below")->AddComponent<ScreenImage>();
    below->pixelRect = {30, 30, 50, 50};
    below->color = Color(1, 1, 0);
    below->depth = 1;
    Draw(1);
    EXPECT_TRUE(Near(At(40, 40), Color(0, 1, 0), 2)) << "higher depth on top";
    EXPECT_TRUE(Near(At(70, 70), Color(1, 1, 0), 2));
    EXPECT_TRUE(Near(At(20, 20), Color(0, 1, 0), 2));
}

}  // namespace
}  // namespace fw
