/*
 * Estimates how coarse a pixel is on a mesh and compares that with the material's threshold to
 * choose plain colour or texture.
 */
#include "platform/render/PlainDetail.h"

#include <algorithm>

#include "platform/render/Material.h"

namespace fw {

float PixelFootprint(const Bounds& bounds, const Vector3& eye, float pixelAtUnitDepth) {
    const float d = math::Distance(bounds.ClosestPoint(eye), eye);
    const float h = eye.y - bounds.min().y;
    // With d = 20 and h = 2 the stretch is 10; max keeps a steep view from shrinking the
    // footprint.
    const float stretch = h > 0.0f ? std::max(1.0f, d / h) : 1.0f;
    return pixelAtUnitDepth * d * stretch;
}

bool DrawnPlain(const Material& material, const Bounds& bounds, const Vector3& eye, float pixelAtUnitDepth) {
    if (material.plainFromPixelSize <= 0.0f || !material.mainTexture || material.transparent) return false;
    return PixelFootprint(bounds, eye, pixelAtUnitDepth) > material.plainFromPixelSize;
}

}  // namespace fw
