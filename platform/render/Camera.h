#pragma once
// A view into the scene. Looks along its object's +z with +y up; draws the layers in its culling
// mask into its normalised viewport rectangle of the screen, or into an off-screen target.
// Screen points are pixels from the bottom-left; their z is the distance along the forward axis.

#include <cstdint>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ray.h"
#include "platform/render/Texture.h"

namespace fw {

enum class CameraClearFlags { Color = 0, DepthOnly = 1, Nothing = 2 };

// x, y of the lower-left corner, width and height.
struct Rect {
    float x = 0, y = 0, width = 1, height = 1;
    bool Contains(const Vector2& p) const { return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height; }
};

class Camera final : public Component {
public:
    // ---- hooks --------------------------------------------------------------------------------
    void OnEnable() override;   // joins the render system's cameras
    void OnDisable() override;  // leaves them

    // ---- projection ---------------------------------------------------------------------------
    float aspect() const;  // width over height of the pixel rectangle
    // The viewport rectangle in pixels of the screen or the target texture.
    Rect pixelRect() const;
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
    // From the near plane through a screen (or viewport) point; its direction has unit length.
    Ray ScreenPointToRay(const Vector3& screen) const;
    Ray ViewportPointToRay(const Vector3& viewport) const;
    // GL matrices: the view mirrors z so that the camera looks down -z as GL expects.
    Matrix4 worldToCameraMatrix() const;
    Matrix4 projectionMatrix() const;
    // Whether the layer of an object is drawn by this camera.
    bool DrawsLayer(int layer) const { return (cullingMask >> (layer & 31)) & 1u; }

    // ---- settings ---------------------------------------------------------------------------------
    float depth() const { return depth_; }
    void SetDepth(float depth);
    // The first enabled camera tagged "MainCamera".
    static Camera* main();

    bool orthographic = false;
    float fieldOfView = 60.0f;                       // vertical, degrees
    float orthographicSize = 5.0f;                   // half the view height in world units
    float nearClipPlane = 0.3f;                      // metres
    float farClipPlane = 1000.0f;                    // metres
    uint32_t cullingMask = 0xFFFFFFFFu;              // bit per layer
    CameraClearFlags clearFlags = CameraClearFlags::Color;
    Color backgroundColor = Color::Hex(0x8EC7E8);
    Rect rect;                                       // normalised viewport on the screen
    RenderTexturePtr targetTexture;                  // draws there instead of the screen when set
    Color fadeColor{0, 0, 0, 0};                     // full-view quad drawn over the picture when alpha > 0
    bool renderScaled = false;                       // part of the 3D view: drawn at the render scale

private:
    float depth_ = 0.0f;                             // lower draws first
    float TanHalfFov() const;
};

}  // namespace fw
