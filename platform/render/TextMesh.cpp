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
    if (text == laidText_ && characterSize == laidSize_ && lineSpacing == laidSpacing_ && alignment == laidAlignment_ &&
        anchor == laidAnchor_)
        return layout_;
    if (auto* rs = RenderSystem::Of(engine())) {
        LayoutText(rs->font(), text, characterSize, lineSpacing, alignment, anchor, layout_);
    } else {
        layout_ = {};
    }
    laidText_ = text;
    laidSize_ = characterSize;
    laidSpacing_ = lineSpacing;
    laidAlignment_ = alignment;
    laidAnchor_ = anchor;
    return layout_;
}

Bounds TextMesh::bounds() {
    const TextLayoutResult& l = Layout();
    Bounds local = Bounds::FromMinMax({l.min, 0.0f}, {l.max, 0.0f});
    return local.Transformed(transform().localToWorldMatrix());
}

}  // namespace fw
