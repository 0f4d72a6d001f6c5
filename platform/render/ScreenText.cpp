#include "platform/render/ScreenText.h"

#include "platform/GameObject.h"
#include "platform/render/RenderSystem.h"

namespace fw {

void ScreenText::OnEnable() {
    if (auto* rs = RenderSystem::Of(engine())) rs->Add(this);
}

void ScreenText::OnDisable() {
    if (auto* rs = RenderSystem::Of(engine())) rs->Remove(this);
}

const TextLayoutResult& ScreenText::Layout() {
    if (text == laidText_ && fontSize == laidSize_ && lineSpacing == laidSpacing_ && alignment == laidAlignment_ &&
        anchor == laidAnchor_)
        return layout_;
    if (auto* rs = RenderSystem::Of(engine())) {
        LayoutText(rs->font(), text, fontSize, lineSpacing, alignment, anchor, layout_);
    } else {
        layout_ = {};
    }
    laidText_ = text;
    laidSize_ = fontSize;
    laidSpacing_ = lineSpacing;
    laidAlignment_ = alignment;
    laidAnchor_ = anchor;
    return layout_;
}

}  // namespace fw
