/*
 * Keeps a line registered with its engine's render system while it is enabled, and gives its
 * points in world space, converting local ones through the object's transform.
 */
#include "platform/render/LineRenderer.h"

#include "platform/GameObject.h"
#include "platform/render/RenderSystem.h"

namespace fw {

void LineRenderer::OnEnable() {
    if (auto* rs = RenderSystem::Of(engine())) rs->Add(this);
}

void LineRenderer::OnDisable() {
    if (auto* rs = RenderSystem::Of(engine())) rs->Remove(this);
}

Vector3 LineRenderer::WorldPosition(int index) const {
    Vector3 p = GetPosition(index);
    return useWorldSpace ? p : transform().TransformPoint(p);
}

}  // namespace fw
