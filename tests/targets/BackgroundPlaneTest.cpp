// The backdrop behind the menus: one picture filling its orthographic camera's view at any screen
// shape, the credits picture in its turn, and the camera on only while the backdrop is.
#include <gtest/gtest.h>

#include <memory>

#include "core/Layers.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/null/NullRenderBackend.h"
#include "platform/render/Camera.h"
#include "platform/render/ImageFile.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Texture.h"
#include "targets/BackgroundPlane.h"

namespace fw::targets::test {
namespace {

class BackgroundPlaneTest : public ::testing::Test {
protected:
    BackgroundPlaneTest() {
        render = engine.AddSystem(std::make_unique<RenderSystem>(std::make_unique<NullRenderBackend>(), 960, 540));
        GameObject* cameraObject = engine.CreateGameObject("BackgroundCamera");
        camera = cameraObject->AddComponent<Camera>();
        camera->orthographic = true;
        camera->orthographicSize = 5.0f;
        plane = engine.CreateGameObject("BackgroundPlane");
        plane->SetActive(false);  // set up before it wakes, as in the scene
        auto* r = plane->AddComponent<MeshRenderer>();
        r->mesh = MeshBuilder::Plane(10.0f, 10.0f);
        r->SetSharedMaterial(MakeMaterial("Backdrop", Color()));
        renderer = r;
        backdrop = plane->AddComponent<BackgroundPlane>();
        backdrop->texture = std::make_shared<Texture>(4, 2);
        backdrop->backgroundCamera = camera;
        plane->SetActive(true);
        engine.Step(1.0f / 60.0f);
    }
    Engine engine;
    RenderSystem* render = nullptr;
    Camera* camera = nullptr;
    GameObject* plane = nullptr;
    MeshRenderer* renderer = nullptr;
    BackgroundPlane* backdrop = nullptr;
};

TEST_F(BackgroundPlaneTest, ThePictureFillsTheViewAtEveryScreenShape) {
    struct Case {
        int w, h;
        float orthographicSize;
    } const cases[] = {{960, 540, 5.0f}, {540, 960, 5.0f}, {1280, 800, 7.5f}, {2400, 1080, 5.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        render->SetScreenSize(c.w, c.h);
        camera->orthographicSize = c.orthographicSize;
        engine.Step(1.0f / 60.0f);
        // The 10-unit plane, scaled, spans the camera's view: 2 × size high, the screen's shape wide.
        const Vector3 s = plane->transform().localScale();
        EXPECT_NEAR(10.0f * s.z, 2.0f * c.orthographicSize, 1e-4f);
        EXPECT_NEAR(10.0f * s.x, 2.0f * c.orthographicSize * float(c.w) / float(c.h), 1e-3f);
        EXPECT_NEAR(s.y, 1.0f, 1e-6f);
    }
    // A screen shrunk to nothing keeps the last shape.
    const Vector3 before = plane->transform().localScale();
    render->SetScreenSize(0, 0);
    engine.Step(1.0f / 60.0f);
    EXPECT_EQ(plane->transform().localScale(), before);
}

TEST_F(BackgroundPlaneTest, ShowsTheDefaultPictureTheCreditsPictureAndTheDefaultAgain) {
    EXPECT_EQ(renderer->sharedMaterial()->mainTexture, backdrop->texture);
    EXPECT_FALSE(backdrop->showingCredits());
    backdrop->ShowBackgroundCredits();
    const TexturePtr credits = renderer->sharedMaterial()->mainTexture;
    ASSERT_TRUE(credits);
    EXPECT_NE(credits, backdrop->texture);
    EXPECT_EQ(credits->width(), 1024);  // the painted credits backdrop (2048 wide), halved for 960 x 540
    EXPECT_TRUE(backdrop->showingCredits());
    backdrop->ShowBackgroundDefault();
    EXPECT_EQ(renderer->sharedMaterial()->mainTexture, backdrop->texture);
    EXPECT_FALSE(backdrop->showingCredits());
}

TEST_F(BackgroundPlaneTest, ItsCameraIsOnExactlyWhileTheBackdropIs) {
    EXPECT_TRUE(camera->enabled());
    plane->SetActive(false);  // a range is in view
    EXPECT_FALSE(camera->enabled());
    plane->SetActive(true);
    EXPECT_TRUE(camera->enabled());
}

// A picture from a file keeps no more than twice the view's pixels along either side (the larger
// mipmap levels would never be read), and is read again at its size when the view grows past that.
TEST_F(BackgroundPlaneTest, APictureFromAFileIsHalvedToTheViewAndReadAgainWhenTheViewGrows) {
    struct Case {
        int w, h;
        int width;  // of the 2048 x 1024 picture kept
    } const cases[] = {{960, 540, 1024}, {1280, 720, 2048}, {400, 200, 512}, {540, 960, 1024}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        render->SetScreenSize(c.w, c.h);
        engine.Step(1.0f / 60.0f);
        backdrop->ShowImage(LoadTextureResource(engine.resources(), "Menus/Textures/MenuBackground"));
        EXPECT_EQ(backdrop->shownImage()->width(), c.width);
        EXPECT_EQ(backdrop->shownImage()->height(), c.width / 2);
    }
    render->SetScreenSize(960, 540);
    engine.Step(1.0f / 60.0f);
    backdrop->texture = LoadTextureResource(engine.resources(), "Menus/Textures/MenuBackground");
    backdrop->ShowBackgroundDefault();
    ASSERT_EQ(backdrop->shownImage()->width(), 1024);
    render->SetScreenSize(1920, 1080);
    engine.Step(1.0f / 60.0f);
    ASSERT_NE(backdrop->shownImage(), nullptr);
    EXPECT_EQ(backdrop->shownImage()->width(), 2048) << "read again for the larger view";
    EXPECT_EQ(renderer->sharedMaterial()->mainTexture, backdrop->shownImage());
}

// While a range is in view the pictures from files go (they fill the screen: megabytes each); back
// behind the menus the one that showed shows again, read anew.
TEST_F(BackgroundPlaneTest, LetsItsPicturesFromFilesGoWhileAwayAndShowsTheSameOneOnReturn) {
    backdrop->texture = LoadTextureResource(engine.resources(), "Menus/Textures/MenuBackground");  // as the scene sets it
    backdrop->ShowBackgroundCredits();
    plane->SetActive(false);
    EXPECT_EQ(backdrop->texture, nullptr);
    EXPECT_EQ(backdrop->shownImage(), nullptr);
    EXPECT_EQ(renderer->sharedMaterial()->mainTexture, nullptr);
    plane->SetActive(true);
    EXPECT_TRUE(backdrop->showingCredits());
    ASSERT_NE(renderer->sharedMaterial()->mainTexture, nullptr);
    EXPECT_EQ(renderer->sharedMaterial()->mainTexture->width(), 1024) << "the credits picture read again";
    ASSERT_NE(backdrop->texture, nullptr);
    EXPECT_EQ(backdrop->texture->name, "Menus/Textures/MenuBackground");
    backdrop->ShowBackgroundDefault();
    EXPECT_EQ(renderer->sharedMaterial()->mainTexture, backdrop->texture);
}

TEST_F(BackgroundPlaneTest, KeepsAPictureMadeInTheGameWhileAway) {
    const TexturePtr made = backdrop->texture;  // not from a file: it could not be read again
    plane->SetActive(false);
    plane->SetActive(true);
    EXPECT_EQ(backdrop->texture, made);
    EXPECT_EQ(renderer->sharedMaterial()->mainTexture, made);
}

}  // namespace
}  // namespace fw::targets::test
