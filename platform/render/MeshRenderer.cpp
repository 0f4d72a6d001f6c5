/*
 * Keeps a mesh registered with the engine's render system while enabled, and supplies its world
 * bounds, its own material copy and the zoom factor for far meshes.
 */
#include "platform/render/MeshRenderer.h"

#include <cmath>

#include "platform/Math.h"
#include "platform/GameObject.h"
#include "platform/render/RenderSystem.h"

namespace fw {

void MeshRenderer::OnEnable() {
    if (auto* rs = RenderSystem::Of(engine())) rs->Add(this);
}

void MeshRenderer::OnDisable() {
    if (auto* rs = RenderSystem::Of(engine())) rs->Remove(this);
}

Bounds MeshRenderer::bounds() const {
    if (!mesh) return {transform().position(), Vector3(0.0f)};
    return mesh->bounds().Transformed(transform().localToWorldMatrix());
}

Material& MeshRenderer::material() {
    if (!ownsMaterial_) {
        material_ = material_ ? material_->Clone() : std::make_shared<Material>();
        ownsMaterial_ = true;
    }
    return *material_;
}

}  // namespace fw

namespace fw {

float MeshRenderer::ViewZoom(float viewHeight) {
    // A 30-degree view gives tan 30° / tan 15°, about 2.15, so a farFrom of 100 switches at about
    // 215 metres.
    return std::tan(0.5f * kFarFromViewHeight * math::kDeg2Rad) / std::tan(0.5f * viewHeight * math::kDeg2Rad);
}

}  // namespace fw
