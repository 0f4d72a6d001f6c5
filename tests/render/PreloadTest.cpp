// A loaded scene's meshes and textures reach the driver while its loading screen shows, inactive ones
// too, and readying their shaders leaves no mark on the picture.
#include <memory>
#include <utility>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "tests/render/GlPictureFixture.h"

namespace fw {
namespace {

using PreloadTest = testing::GlPictureFixture;

TEST_F(PreloadTest, ALoadedScenesMeshesAndTexturesAreReadyBeforeTheyAreDrawn) {
    const Color background(0.9f, 0.5f, 0.1f);
    GameObject* eye = engine->CreateGameObject("Camera");
    eye->transform().SetPosition({0, 0, -5});
    eye->AddComponent<Camera>()->backgroundColor = background;
    MeshPtr shown = MeshBuilder::Box({1, 1, 1}), hidden = MeshBuilder::Box({2, 1, 1}), far = MeshBuilder::Box({1, 2, 1});
    auto picture = std::make_shared<Texture>(8, 8);
    picture->Apply();
    auto kept = std::make_shared<RenderTexture>(16, 16);  // for a camera made in play
    render->KeepPictureReady(kept);
    engine->RegisterScene("Level", [&](Engine& e, Scene&) {
        auto* box = e.CreateGameObject("Box")->AddComponent<MeshRenderer>();
        box->mesh = shown;
        box->material().transparent = true;  // another variant, in the blended state
        box->farMesh = far;
        box->farFrom = 50.0f;
        box->gameObject().transform().SetPosition({100, 0, 0});  // out of view
        GameObject* later = e.CreateGameObject("For the second stage");
        auto* r = later->AddComponent<MeshRenderer>();
        r->mesh = hidden;
        r->material().mainTexture = picture;
        later->SetActive(false);
    });
    engine->LoadScene("Level");
    engine->Step(1.0f / 60.0f);  // built at the end of this frame
    ASSERT_TRUE(engine->IsSceneLoaded("Level"));
    EXPECT_TRUE(shown->gpu) << "the mesh in view";
    EXPECT_TRUE(hidden->gpu) << "the mesh of an inactive object";
    EXPECT_TRUE(far->gpu) << "the mesh it shows from afar";
    EXPECT_TRUE(kept->gpu) << "the picture a camera made in play will draw into";
    EXPECT_TRUE(picture->gpu) << "the texture of an inactive object";
    Draw(1);
    if (HasFailure()) return;
    for (auto [x, y] : {std::pair{0, 0}, std::pair{1, 1}, std::pair{kWidth / 2, kHeight / 2}}) {
        EXPECT_LE(Distance(At(x, y), background), 4) << "the frame after the load shows only its camera at " << x << "," << y;
    }
}

// A picture read from a file is held once: by the driver after its upload, not also in the memory.
TEST_F(PreloadTest, APictureFromAFileLetsItsPixelsGoOnceUploadedAndStillShows) {
    const Color red(1.0f, 0.0f, 0.0f);
    auto picture = std::make_shared<Texture>(4, 4);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) picture->SetPixel(x, y, red);
    }
    picture->dropPixelsOnceUploaded = true;  // as LoadTexture marks it
    picture->Apply();
    auto drawnOn = std::make_shared<Texture>(4, 4);  // a picture the game may change keeps them
    drawnOn->Apply();
    GameObject* eye = engine->CreateGameObject("Camera");
    eye->transform().SetPosition({0, 0, -2});
    eye->AddComponent<Camera>();
    auto* quad = engine->CreateGameObject("Quad")->AddComponent<MeshRenderer>();
    quad->mesh = MeshBuilder::Box({4, 4, 0.1f});
    quad->material().mainTexture = picture;
    quad->material().lit = false;
    quad->material().fog = false;
    auto* other = engine->CreateGameObject("Other")->AddComponent<MeshRenderer>();
    other->mesh = MeshBuilder::Box({0.1f, 0.1f, 0.1f});
    other->material().mainTexture = drawnOn;
    other->gameObject().transform().SetPosition({100, 0, 0});
    Draw(2);
    if (HasFailure()) return;
    EXPECT_TRUE(picture->pixels().empty());
    EXPECT_EQ(picture->width(), 4) << "its size stays";
    EXPECT_EQ(drawnOn->pixels().size(), 4u * 4u * 4u);
    EXPECT_LE(Distance(At(kWidth / 2, kHeight / 2), red), 8) << "the driver's copy still shows";
}

// A level loaded and put away again while nothing is drawn (the window minimised): the warm-ups its load
// queued for the next frame must not reach for its meshes after they are gone.
TEST_F(PreloadTest, ALevelPutAwayBeforeTheNextFrameLeavesNothingBehindForIt) {
    engine->CreateGameObject("Camera")->AddComponent<Camera>();
    std::weak_ptr<Mesh> levelMesh;
    std::weak_ptr<Texture> levelTexture;
    engine->RegisterScene("Level", [&](Engine& e, Scene&) {
        auto* box = e.CreateGameObject("Box")->AddComponent<MeshRenderer>();
        box->mesh = MeshBuilder::Box({1, 1, 1});  // the level's own, gone with it
        box->material().color = Color(0.2f, 0.6f, 0.2f);
        box->material().mainTexture = std::make_shared<Texture>(2, 2);  // the same
        box->material().mainTexture->Apply();
        levelMesh = box->mesh;
        levelTexture = box->material().mainTexture;
    });
    LogCapture log;
    render->SetScreenSize(0, 0);
    engine->LoadScene("Level");
    engine->Step(1.0f / 60.0f);
    ASSERT_TRUE(engine->IsSceneLoaded("Level"));
    engine->UnloadScene("Level");
    for (int i = 0; i < 3; ++i) engine->Step(1.0f / 60.0f);
    ASSERT_FALSE(engine->IsSceneLoaded("Level"));
    render->SetScreenSize(kWidth, kHeight);
    Draw(1);  // the sanitizers stop here if the warm-up reads the level's freed mesh
    EXPECT_TRUE(levelMesh.expired()) << "the warm-up lets go of the level's mesh";
    EXPECT_TRUE(levelTexture.expired()) << "and of its texture";
    EXPECT_EQ(log.Count(LogLevel::Error, "GL driver reported"), 0) << "no warm-up binds a texture already deleted";
}

constexpr const char* kBuiltInPlay = "built in the middle of play";

// A lit box in view, of this colour: a shader variant of its own (lit, fogged).
MeshRenderer* LitBox(Engine& e, const Color& color, bool doubleSided) {
    auto* box = e.CreateGameObject("Lit box")->AddComponent<MeshRenderer>();
    box->mesh = MeshBuilder::Box({1, 1, 1});
    box->material().color = color;
    box->material().doubleSided = doubleSided;  // lit on both faces: another variant
    return box;
}

// Only what the loaded scenes use is built, at their load; a variant first needed later still draws,
// built at its first use and said once.
TEST_F(PreloadTest, TheShaderVariantsOfALoadedSceneAreBuiltAtItsLoadAndALateOneAtItsFirstUse) {
    GameObject* eye = engine->CreateGameObject("Camera");
    eye->transform().SetPosition({0, 0, -3});
    eye->AddComponent<Camera>()->backgroundColor = Color(0, 0, 0);
    auto ground = std::make_shared<Texture>(2, 2);
    ground->Apply();
    engine->RegisterScene("Level", [&](Engine& e, Scene&) {
        LitBox(e, Color(0.2f, 0.8f, 0.2f), false);
        // Textured, but seen so far off that it shows its plain colour: drawn by the untextured variant.
        MeshRenderer* far = LitBox(e, Color(0.5f, 0.5f, 0.5f), true);
        far->material().mainTexture = ground;
        far->material().plainFromPixelSize = 1e-4f;
        far->gameObject().transform().SetPosition({3, 0, 20});
    });
    LogCapture log;
    engine->LoadScene("Level");
    Draw(3);
    if (HasFailure()) return;
    EXPECT_EQ(log.Count(kBuiltInPlay), 0) << "the level's variants were built behind its load";
    const testing::Rgb green = At(kWidth / 2, kHeight / 2);
    EXPECT_GT(green.g, green.r + 40) << "the level's box shows";

    auto* late = engine->CreateGameObject("Late")->AddComponent<MeshRenderer>();
    late->mesh = MeshBuilder::Box({4, 4, 0.1f});
    late->material().mainTexture = std::make_shared<Texture>(2, 2);  // white
    late->material().mainTexture->Apply();
    late->material().color = Color(1.0f, 0.0f, 0.0f);
    late->material().lit = false;
    late->material().fog = false;
    late->gameObject().transform().SetPosition({0, 0, -1});  // in front of the box
    Draw(3);
    if (HasFailure()) return;
    EXPECT_EQ(log.Count(LogLevel::Warning, kBuiltInPlay), 1) << "said once, not every frame";
    EXPECT_LE(Distance(At(kWidth / 2, kHeight / 2), Color(1.0f, 0.0f, 0.0f)), 8) << "the late variant draws";
}

// A level's variants go when the next level loads without them.
TEST_F(PreloadTest, TheShaderVariantsOfALevelPutAwayGoAtTheNextLoad) {
    engine->CreateGameObject("Camera")->AddComponent<Camera>()->transform().SetPosition({0, 0, -3});
    engine->RegisterScene("One", [](Engine& e, Scene&) { LitBox(e, Color(0.2f, 0.8f, 0.2f), true); });
    engine->RegisterScene("Two", [](Engine& e, Scene&) { LitBox(e, Color(0.8f, 0.2f, 0.2f), false); });
    LogCapture log;
    engine->LoadScene("One");
    Draw(2);
    engine->UnloadScene("One");
    Draw(2);
    engine->LoadScene("Two");
    Draw(2);
    if (HasFailure()) return;
    EXPECT_EQ(log.Count(kBuiltInPlay), 0);
    LitBox(*engine, Color(0.2f, 0.2f, 0.8f), true);  // One's variant, made in play
    Draw(2);
    EXPECT_EQ(log.Count(kBuiltInPlay), 1) << "level One's variant went with it";
}

}  // namespace
}  // namespace fw
