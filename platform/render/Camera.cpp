/*
 * Converts points between world, viewport and screen space for one camera and builds its view and
 * projection matrices. Screen conversions go through viewport space, where the rectangle spans 0
 * to 1 and z stays the distance along the forward axis. The pixel rectangle sets the aspect, so
 * the same world point can land elsewhere when the target or screen size changes.
 */
#include "platform/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/render/RenderSystem.h"

namespace fw {

void Camera::OnEnable() {
    if (auto* rs = RenderSystem::Of(engine())) rs->Add(this);
}

void Camera::OnDisable() {
    if (auto* rs = RenderSystem::Of(engine())) rs->Remove(this);
}

void Camera::SetDepth(float depth) {
    depth_ = depth;
    if (auto* rs = RenderSystem::Of(engine())) rs->MarkCameraOrderDirty();
}

Camera* Camera::main() {
    Engine* e = Engine::Current();
    RenderSystem* rs = e ? RenderSystem::Of(*e) : nullptr;
    if (!rs) return nullptr;
    for (Camera* c : rs->camerasByDepth()) {
        // With several tagged cameras, the order of camerasByDepth decides which one is returned.
        if (c->gameObject().CompareTag("MainCamera")) return c;
    }
    return nullptr;
}

Rect Camera::pixelRect() const {
    // Used only when there is neither a target texture nor a render system to ask.
    float w = 960, h = 540;
    if (targetTexture) {
        w = float(targetTexture->width());
        h = float(targetTexture->height());
    } else if (auto* rs = RenderSystem::Of(engine())) {
        w = float(rs->screen().width);
        h = float(rs->screen().height);
    }
    // A right-half rect (0.5, 0, 0.5, 1) on a 1920x1080 screen gives x 960, y 0, width 960, height
    // 1080.
    return {rect.x * w, rect.y * h, rect.width * w, rect.height * h};
}

float Camera::aspect() const {
    Rect r = pixelRect();
    // A zero-sized window still has a sane shape.
    return r.height > 0.0f && r.width > 0.0f ? r.width / r.height : 16.0f / 9.0f;
}

// The clamp keeps the half angle below 90 degrees, where the tangent has no finite value.
float Camera::TanHalfFov() const { return std::tan(math::Clamp(fieldOfView, 0.01f, 179.0f) * 0.5f * math::kDeg2Rad); }

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const Transform& t = transform();
    // Undoes position and rotation but not the object's scale, so c stays in world units.
    Vector3 c = math::Inverse(t.rotation()) * (world - t.position());
    float halfH = orthographic ? orthographicSize : TanHalfFov() * c.z;
    float halfW = halfH * aspect();
    // In perspective the view has no height at the camera's own plane; the centre is returned
    // instead of dividing by zero.
    if (std::abs(halfH) < 1e-12f) return {0.5f, 0.5f, c.z};
    // Behind a perspective camera halfH is negative, so x and y come out mirrored; the negative z
    // tells such points apart.
    return {0.5f + 0.5f * c.x / halfW, 0.5f + 0.5f * c.y / halfH, c.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& v) const {
    // In perspective a z of 0 shrinks the view to a point, so every x and y gives the camera's
    // position.
    float halfH = orthographic ? orthographicSize : TanHalfFov() * v.z;
    float halfW = halfH * aspect();
    Vector3 c{(v.x * 2.0f - 1.0f) * halfW, (v.y * 2.0f - 1.0f) * halfH, v.z};
    const Transform& t = transform();
    return t.position() + t.rotation() * c;
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& v) const {
    Rect r = pixelRect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& s) const {
    Rect r = pixelRect();
    // An empty rectangle maps every point to its centre along the empty axis.
    return {r.width > 0 ? (s.x - r.x) / r.width : 0.5f, r.height > 0 ? (s.y - r.y) / r.height : 0.5f, s.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(const Vector3& viewport) const {
    Vector3 nearPoint = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane});
    if (orthographic) return {nearPoint, transform().forward()};
    // A second point one unit deeper at the same viewport position gives the perspective
    // direction; orthographic rays are all parallel and need none.
    Vector3 farPoint = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane + 1.0f});
    return {nearPoint, math::Normalized(farPoint - nearPoint)};
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const { return ViewportPointToRay(ScreenToViewportPoint(screen)); }

Matrix4 Camera::worldToCameraMatrix() const {
    const Transform& t = transform();
    Matrix4 pose = glm::translate(Matrix4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
    // The mirror applies after the inverse pose, so a point 5 units ahead ends up at z -5.
    return glm::scale(Matrix4(1.0f), Vector3(1.0f, 1.0f, -1.0f)) * glm::inverse(pose);
}

Matrix4 Camera::projectionMatrix() const {
    float a = aspect();
    // Both projections divide by far minus near, so far is pushed past near: two planes at 0.3
    // become 0.3 and 0.301.
    float n = std::max(nearClipPlane, 1e-4f), f = std::max(farClipPlane, n + 1e-3f);
    if (orthographic) return glm::ortho(-orthographicSize * a, orthographicSize * a, -orthographicSize, orthographicSize, n, f);
    return glm::perspective(math::Clamp(fieldOfView, 0.01f, 179.0f) * math::kDeg2Rad, a, n, f);
}

}  // namespace fw
