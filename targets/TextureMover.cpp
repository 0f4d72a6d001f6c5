/*
 * Finds a renderer at start, then reads and writes its main texture offset for derived classes,
 * which do nothing visible without a renderer and material.
 */
#include "targets/TextureMover.h"

#include <cmath>

#include "platform/GameObject.h"
#include "platform/render/MeshRenderer.h"

namespace fw::targets {

namespace {

// Floor rounds down, so negative offsets wrap too: -0.25 becomes 0.75.
float Wrap01(float v) { return v - std::floor(v); }

}  // namespace

void TextureMover::Start() { renderer_ = gameObject().GetComponentInChildren<MeshRenderer>(true); }

Vector2 TextureMover::textureOffset() const {
    MeshRenderer* r = renderer_.get();
    return r && r->sharedMaterial() ? r->sharedMaterial()->mainTextureOffset : Vector2(0.0f);
}

void TextureMover::SetTextureOffset(const Vector2& offset) {
    if (MeshRenderer* r = renderer_.get(); r && r->sharedMaterial()) {
        r->material().mainTextureOffset = Vector2(Wrap01(offset.x), Wrap01(offset.y));
    }
}

}  // namespace fw::targets
