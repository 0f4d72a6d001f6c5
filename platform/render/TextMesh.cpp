/*
 * Keeps a world text registered with the engine's RenderSystem while it is enabled, and takes its
 * world box from the same cached layout as its glyph quads.
 */
#include "platform/render/TextMesh.h"

#include "platform/GameObject.h"
#include "platform/render/RenderSystem.h"

namespace fw {

void TextMesh::OnEnable() {
    if (auto* rs = RenderSystem::Of(engine())) rs->Add(this);
}

void TextMesh::OnDisable() {
    if (auto* rs = RenderSystem::Of(engine())) rs->Remove(this);
}

const TextLayoutResult& TextMesh::Layout() {
    return layout_.Get(engine(), text, characterSize, lineSpacing, alignment, anchor);
}

Bounds TextMesh::bounds() {
    const TextLayoutResult& l = Layout();
    // The layout is flat, so both corners get z = 0 before the object's matrix moves them.
    Bounds local = Bounds::FromMinMax({l.min, 0.0f}, {l.max, 0.0f});
    return local.Transformed(transform().localToWorldMatrix());
}

}  // namespace fw
