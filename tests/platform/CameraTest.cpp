/*
 * Checks that a camera maps world points to the screen and viewport and back, that its GL matrices
 * agree with those mappings, and that the renderer keeps its list of cameras in step with depth,
 * activation and destruction. The expected pixels follow from a 960 by 540 screen with its origin
 * at the bottom left, so the centre is (480, 270). Mapped points carry their distance along the
 * forward axis in z, which is what lets a screen point be turned back into a world point.
 */
#include "platform/render/Camera.h"

#include <cmath>

#include "platform/GameObject.h"
#include "platform/HeadlessRenderFixture.h"

namespace fw {
namespace {

using test::HeadlessRenderTest;

// Compares axis by axis, so the tolerance applies to x, y and z separately and a failure shows
// which of them is off.
void ExpectNear(const Vector3& a, const Vector3& b, float tolerance, const char* what) {
    EXPECT_NEAR(a.x, b.x, tolerance) << what;
    EXPECT_NEAR(a.y, b.y, tolerance) << what;
    EXPECT_NEAR(a.z, b.z, tolerance) << what;
}

class CameraTest : public HeadlessRenderTest {
protected:
    // Made while the fixture is being constructed, after its base class but before SetUp, so Make
    // has to work by then.
    Camera* camera = Make<Camera>("Camera");
};

TEST_F(CameraTest, PointOnTheForwardAxisLandsInTheMiddleWithItsDistanceAsZ) {
    camera->transform().SetPosition({1, 2, 3});
    camera->transform().SetEulerAngles({20, 30, 0});
    // The point is built from the camera's own axes, so the expected centre holds whatever the
    // position and rotation are.
    Vector3 p = camera->transform().position() + camera->transform().forward() * 12.0f;
    ExpectNear(camera->WorldToScreenPoint(p), {480, 270, 12}, 1e-3f, "centre");
    ExpectNear(camera->WorldToViewportPoint(p), {0.5f, 0.5f, 12}, 1e-5f, "viewport centre");
}

TEST_F(CameraTest, RightIsRightAndUpIsUpOnTheScreen) {
    Vector3 right = camera->WorldToScreenPoint({1, 0, 10});
    Vector3 up = camera->WorldToScreenPoint({0, 1, 10});
    EXPECT_GT(right.x, 480.0f);
    EXPECT_NEAR(right.y, 270.0f, 1e-3f);
    EXPECT_GT(up.y, 270.0f);
    EXPECT_NEAR(up.x, 480.0f, 1e-3f);
    // The top edge of the view is at half the vertical field of view.
    float top = 10.0f * std::tan(30.0f * math::kDeg2Rad);
    // At distance 10 the half height is 10 * tan(30°), about 5.77, and lands on the top edge at
    // 540. Scaled by the aspect 960 / 540 it is about 10.26, which lands on the right edge at 960.
    EXPECT_NEAR(camera->WorldToScreenPoint({0, top, 10}).y, 540.0f, 1e-2f);
    EXPECT_NEAR(camera->WorldToScreenPoint({top * 960.0f / 540.0f, 0, 10}).x, 960.0f, 1e-2f);
}

// One camera setup for the parameterized tests; the name labels failures and also becomes part of
// the test's name.
struct RoundTrip {
    const char* name;
    bool orthographic;
    Rect viewport;
    bool offscreen;
};

class CameraRoundTripTest : public CameraTest, public ::testing::WithParamInterface<RoundTrip> {};

TEST_P(CameraRoundTripTest, WorldToScreenToWorldComesBack) {
    const RoundTrip& c = GetParam();
    camera->orthographic = c.orthographic;
    camera->orthographicSize = 4.0f;
    camera->rect = c.viewport;
    if (c.offscreen) camera->targetTexture = std::make_shared<RenderTexture>(400, 400);
    camera->transform().SetPosition({-3, 5, 2});
    camera->transform().SetEulerAngles({15, -40, 5});
    const Vector3 points[] = {{0, 0, 10}, {-4, 7, 3}, {10, -2, 25}, {-8, 6, 0.5f}};
    for (const Vector3& p : points) {
        Vector3 screen = camera->WorldToScreenPoint(p);
        ExpectNear(camera->ScreenToWorldPoint(screen), p, 2e-3f, c.name);
        Vector3 viewport = camera->WorldToViewportPoint(p);
        ExpectNear(camera->ViewportToWorldPoint(viewport), p, 2e-3f, c.name);
        // Going through the viewport must give the same pixel as the direct mapping, so the two
        // routes cannot drift apart. The tolerance is wider because it is in pixels.
        ExpectNear(camera->ViewportToScreenPoint(viewport), screen, 1e-2f, c.name);
        // z is the distance along the forward axis, in every mode.
        EXPECT_NEAR(screen.z, math::Dot(p - camera->transform().position(), camera->transform().forward()), 1e-3f);
    }
}

// Projects each point twice, once by hand with the matrices and once with WorldToViewportPoint,
// and compares the results.
TEST_P(CameraRoundTripTest, GlMatricesAgreeWithTheProjection) {
    const RoundTrip& c = GetParam();
    camera->orthographic = c.orthographic;
    camera->rect = c.viewport;
    if (c.offscreen) camera->targetTexture = std::make_shared<RenderTexture>(400, 400);
    camera->transform().SetPosition({2, 1, -4});
    camera->transform().SetEulerAngles({-10, 70, 0});
    // The matrices apply to column vectors, so the right-hand one, world to camera, acts first.
    Matrix4 clip = camera->projectionMatrix() * camera->worldToCameraMatrix();
    const Transform& t = camera->transform();
    for (const Vector3& offset : {Vector3(0, 0, 5), Vector3(3, 1, 20), Vector3(-2, -1.5f, 8)}) {
        // Offsets are laid along the camera's axes, which puts the points 5, 20 and 8 units in
        // front of it however it is turned.
        const Vector3 p = t.position() + t.right() * offset.x + t.up() * offset.y + t.forward() * offset.z;
        Vector4 h = clip * Vector4(p, 1.0f);
        Vector3 ndc = Vector3(h) / h.w;
        Vector3 v = camera->WorldToViewportPoint(p);
        ASSERT_GT(v.z, camera->nearClipPlane) << "test point behind the camera";
        // Normalized coordinates run from -1 to 1 and viewport ones from 0 to 1, so 0 maps to 0.5.
        // Viewport coordinates are relative to the camera's own rect, which is why the same
        // formula serves the setup that covers only part of the screen.
        EXPECT_NEAR(ndc.x * 0.5f + 0.5f, v.x, 1e-4f) << c.name;
        EXPECT_NEAR(ndc.y * 0.5f + 0.5f, v.y, 1e-4f) << c.name;
        // GL clip depth also runs from -1 to 1; staying strictly inside means the point lies
        // between the near and far planes.
        EXPECT_GT(ndc.z, -1.0f);
        EXPECT_LT(ndc.z, 1.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, CameraRoundTripTest,
                         ::testing::Values(RoundTrip{"perspective", false, {0, 0, 1, 1}, false},
                                           RoundTrip{"orthographic", true, {0, 0, 1, 1}, false},
                                           RoundTrip{"viewport", false, {0.5f, 0.25f, 0.5f, 0.5f}, false},
                                           RoundTrip{"offscreen", false, {0, 0, 1, 1}, true}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(CameraTest, ViewportRectPlacesTheCentreInItsPartOfTheScreen) {
    camera->rect = {0.5f, 0.0f, 0.5f, 1.0f};
    Vector3 s = camera->WorldToScreenPoint({0, 0, 10});
    // The rect covers x from 480 to 960, so its centre is at 720. The full height is kept, so y
    // stays at 270.
    EXPECT_NEAR(s.x, 720.0f, 1e-3f);
    EXPECT_NEAR(s.y, 270.0f, 1e-3f);
    EXPECT_FLOAT_EQ(camera->aspect(), 480.0f / 540.0f);
}

TEST_F(CameraTest, OrthographicSizeIsHalfTheViewHeight) {
    camera->orthographic = true;
    camera->orthographicSize = 3.0f;
    // A size of 3 puts the top edge 3 units above the axis and the right edge 3 * 960 / 540, about
    // 5.33, to the side; together they are the screen's corner.
    ExpectNear(camera->WorldToScreenPoint({3.0f * 960.0f / 540.0f, 3.0f, 50.0f}), {960, 540, 50}, 1e-2f, "corner");
    // Distance does not shrink anything.
    ExpectNear(camera->WorldToScreenPoint({0, 3.0f, 5.0f}), {480, 540, 5}, 1e-2f, "near top");
}

TEST_F(CameraTest, OffscreenTargetUsesTheTextureSize) {
    camera->targetTexture = std::make_shared<RenderTexture>(400, 400);
    EXPECT_FLOAT_EQ(camera->aspect(), 1.0f);
    ExpectNear(camera->WorldToScreenPoint({0, 0, 7}), {200, 200, 7}, 1e-3f, "centre of the target");
}

TEST_F(CameraTest, ScreenPointToRayGoesThroughThePointFromTheNearPlane) {
    camera->transform().SetPosition({4, 3, -2});
    camera->transform().SetEulerAngles({25, 10, 0});
    const Vector3 target{5, 1, 12};
    Vector3 s = camera->WorldToScreenPoint(target);
    Ray ray = camera->ScreenPointToRay(s);
    EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
    // The near plane distance is measured along the forward axis, not along the ray, which is
    // longer for a point off the centre.
    EXPECT_NEAR(math::Dot(ray.origin - camera->transform().position(), camera->transform().forward()),
                camera->nearClipPlane, 1e-4f);
    Vector3 toTarget = target - ray.origin;
    // The cross product of two unit vectors has the sine of their angle as its length, so near
    // zero means parallel. That also holds for opposite directions, which the dot product below
    // rules out.
    EXPECT_LT(glm::length(math::Cross(math::Normalized(toTarget), ray.direction)), 1e-4f);
    EXPECT_GT(math::Dot(toTarget, ray.direction), 0.0f);

    camera->orthographic = true;
    // A pixel well away from the centre, where a perspective ray would slant away from the forward
    // axis.
    Ray flat = camera->ScreenPointToRay({100, 50, 0});
    ExpectNear(flat.direction, camera->transform().forward(), 1e-5f, "orthographic rays are parallel");
}

TEST_F(CameraTest, ZeroSizedScreenStaysFinite) {
    render->SetScreenSize(0, 0);
    EXPECT_TRUE(render->drawingSuspended());
    // With no width or height the aspect has no meaningful value, yet the mappings must not return
    // infinity or NaN.
    Vector3 s = camera->WorldToScreenPoint({1, 2, 10});
    EXPECT_TRUE(std::isfinite(s.x) && std::isfinite(s.y));
    Vector3 w = camera->ScreenToWorldPoint({0, 0, 5});
    EXPECT_TRUE(std::isfinite(w.x) && std::isfinite(w.y) && std::isfinite(w.z));
    engine.Step(1.0f / 60.0f);  // drawing a zero-sized frame is skipped, not a crash
    EXPECT_EQ(render->stats().camerasDrawn, 0);
}

TEST_F(CameraTest, CamerasDrawByDepthAndOnlyWhileEnabled) {
    Camera* overlay = Make<Camera>("Overlay");
    Camera* back = Make<Camera>("Back");
    overlay->SetDepth(5.0f);
    back->SetDepth(-1.0f);
    // An assertion rather than an expectation, because the lines below index the list.
    ASSERT_EQ(render->camerasByDepth().size(), 3u);
    EXPECT_EQ(render->camerasByDepth()[0], back);
    EXPECT_EQ(render->camerasByDepth()[1], camera);
    EXPECT_EQ(render->camerasByDepth()[2], overlay);
    // Disabling the component and deactivating its object both take the camera off the list at
    // once, without a frame in between.
    overlay->SetEnabled(false);
    EXPECT_EQ(render->camerasByDepth().size(), 2u);
    back->gameObject().SetActive(false);
    EXPECT_EQ(render->camerasByDepth().size(), 1u);
    engine.Destroy(&camera->gameObject());
    // Destruction is completed by the frame, so the list is checked only after a step.
    engine.Step(1.0f / 60.0f);
    EXPECT_TRUE(render->camerasByDepth().empty());
}

TEST_F(CameraTest, MainIsTheCameraTaggedMainCamera) {
    // The fixture's camera exists and is enabled but has no tag, so it does not count as the main
    // one.
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* player = Make<Camera>("Player");
    player->gameObject().SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), player);
}

TEST_F(CameraTest, CullingMaskSelectsLayers) {
    // Bit n of the mask stands for layer n, so layers 0 and 21 are drawn and layer 8 is not.
    camera->cullingMask = (1u << 0) | (1u << 21);
    EXPECT_TRUE(camera->DrawsLayer(0));
    EXPECT_TRUE(camera->DrawsLayer(21));
    EXPECT_FALSE(camera->DrawsLayer(8));
}

}  // namespace
}  // namespace fw
