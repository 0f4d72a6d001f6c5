#pragma once
// Far off, a texture's detail is finer than a pixel and only its average colour shows: a material
// that says from which pixel size on (Material::plainFromPixelSize) is drawn plain there, without
// reading its texture.

#include "platform/Math.h"
#include "platform/render/Bounds.h"

namespace fw {

class Material;

// The metres of a surface inside `bounds` that one pixel spans along the view at the least, for a
// pixel that spans pixelAtUnitDepth metres one metre off. Across the view a pixel spans that times the
// distance d to the nearest point; on ground seen from h above its lowest point, the grazing view
// stretches it by d / h along the view. Seen from below that lowest point it is not stretched.
float PixelFootprint(const Bounds& bounds, const Vector3& eye, float pixelAtUnitDepth);

// Whether the material shows its plain colour in place of its texture on a mesh with these bounds.
bool DrawnPlain(const Material& material, const Bounds& bounds, const Vector3& eye, float pixelAtUnitDepth);

}  // namespace fw
