/*
 * Checks how renderer components make themselves known to the render system and what it then
 * draws. Enabled components appear in one list per kind and drop out when disabled, deactivated or
 * destroyed. Stepping the engine draws a frame without a window and fills in the counts that the
 * camera test reads. The remaining tests cover world bounds, the copying of shared materials and
 * the screen size.
 */
#include <glm/gtc/matrix_transform.hpp>

#include "platform/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ScreenImage.h"
#include "platform/render/ScreenText.h"
#include "platform/render/TextMesh.h"
#include "platform/HeadlessRenderFixture.h"

namespace fw {
namespace {

class RenderRegistryTest : public test::HeadlessRenderTest {};

TEST_F(RenderRegistryTest, RenderersJoinWhileEnabledAndLeaveWhenDisabledOrDestroyed) {
    auto* mesh = Make<MeshRenderer>("Board");
    auto* line = Make<LineRenderer>("String");
    auto* text = Make<TextMesh>("Score");
    auto* label = Make<ScreenText>("Label");
    auto* image = Make<ScreenImage>("Icon");
    EXPECT_EQ(render->meshRenderers().size(), 1u);
    EXPECT_EQ(render->lineRenderers().size(), 1u);
    EXPECT_EQ(render->textMeshes().size(), 1u);
    EXPECT_EQ(render->screenTexts().size(), 1u);
    EXPECT_EQ(render->screenImages().size(), 1u);

    // Four ways out of the lists: component disabled, object deactivated, component destroyed,
    // object destroyed. The icon is left alone as a control.
    mesh->SetEnabled(false);
    line->gameObject().SetActive(false);
    engine.Destroy(text);
    engine.Destroy(&label->gameObject());
    // The first two take effect at once, so they are checked before the step; the destroyed ones
    // are checked after it.
    EXPECT_TRUE(render->meshRenderers().empty());
    EXPECT_TRUE(render->lineRenderers().empty());
    engine.Step(1.0f / 60.0f);
    EXPECT_TRUE(render->textMeshes().empty());
    EXPECT_TRUE(render->screenTexts().empty());
    mesh->SetEnabled(true);
    EXPECT_EQ(render->meshRenderers().size(), 1u);
    EXPECT_EQ(render->screenImages().size(), 1u);
    (void)image;
}

TEST_F(RenderRegistryTest, HeadlessFrameCountsWhatEachCameraSees) {
    auto* cam = Make<Camera>("Camera");
    cam->cullingMask = 1u << 0;
    auto* a = Make<MeshRenderer>("A");
    a->mesh = MeshBuilder::Box();
    auto* b = Make<MeshRenderer>("B");
    b->mesh = MeshBuilder::Box();
    // A and B differ in their layer alone, so a count of 1 can come only from the camera's mask.
    b->gameObject().SetLayer(21);
    engine.Step(1.0f / 60.0f);
    EXPECT_EQ(render->stats().camerasDrawn, 1);
    EXPECT_EQ(render->stats().objectsDrawn, 1) << "the menu layer is masked out";
}

TEST_F(RenderRegistryTest, BoundsFollowTheObjectPose) {
    auto* r = Make<MeshRenderer>("Crate", {10, 0, 5}, {0, 90, 0});
    r->mesh = MeshBuilder::Box({2, 1, 4});
    // Scale acts along the box's own axes before the turn: the height becomes 1 × 3 = 3, while the
    // sides of 2 and 4 stay and then change places.
    r->transform().SetLocalScale({1, 3, 1});
    Bounds b = r->bounds();
    EXPECT_NEAR(b.center.x, 10.0f, 1e-5f);
    EXPECT_NEAR(b.center.z, 5.0f, 1e-5f);
    // Turned a quarter: the 4 m side now lies along x.
    EXPECT_NEAR(b.size().x, 4.0f, 1e-4f);
    EXPECT_NEAR(b.size().y, 3.0f, 1e-4f);
    EXPECT_NEAR(b.size().z, 2.0f, 1e-4f);
}

TEST_F(RenderRegistryTest, OwnMaterialIsACopyThatLeavesTheSharedOneAlone) {
    auto shared = std::make_shared<Material>();
    shared->color = Color(1, 0, 0);
    auto* a = Make<MeshRenderer>("A");
    auto* b = Make<MeshRenderer>("B");
    a->SetSharedMaterial(shared);
    b->SetSharedMaterial(shared);
    // Asking for material() gives this renderer its own copy, so the write reaches neither the
    // shared material nor B. Code that wants to change both has to go through the shared one.
    a->material().color = Color(0, 1, 0);
    EXPECT_EQ(shared->color, Color(1, 0, 0));
    EXPECT_EQ(b->sharedMaterial().get(), shared.get());
    EXPECT_NE(a->sharedMaterial().get(), shared.get());
    EXPECT_EQ(a->sharedMaterial()->color, Color(0, 1, 0));
}

TEST_F(RenderRegistryTest, ScreenSizeIsKnownToTheEngine) {
    EXPECT_EQ(Screen::Width(), 960);
    EXPECT_EQ(Screen::Height(), 540);
    render->SetScreenSize(1280, 720);
    EXPECT_EQ(Screen::Width(), 1280);
    // A negative width becomes 0; the call is not ignored, or the width would still read 1280.
    render->SetScreenSize(-5, 10);
    EXPECT_EQ(Screen::Width(), 0);
}

}  // namespace
}  // namespace fw
