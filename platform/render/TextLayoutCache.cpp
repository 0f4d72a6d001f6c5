/*
 * Remembers one layout with the arguments that made it, and runs LayoutText again only when one of
 * them differs.
 */
#include "platform/render/TextLayoutCache.h"

#include "platform/render/RenderSystem.h"

namespace fw {

namespace {
constexpr size_t kShortText = 32;  // characters
}

TextLayoutCache::TextLayoutCache() {
    layout_.quads.reserve(kShortText);
    text_.reserve(kShortText);
}

const TextLayoutResult& TextLayoutCache::Get(const Engine& engine, const std::string& text, float lineHeight,
                                             float lineSpacing, TextAlignment alignment, TextAnchor anchor) {
    // Exact float comparison is enough, since the stored values are plain copies of the last
    // arguments.
    if (text == text_ && lineHeight == lineHeight_ && lineSpacing == lineSpacing_ && alignment == alignment_ &&
        anchor == anchor_)
        return layout_;
    if (auto* rs = RenderSystem::Of(engine)) {
        // Lays out into the kept result, so its quad storage is reused.
        LayoutText(rs->font(), text, lineHeight, lineSpacing, alignment, anchor, layout_);
    } else {
        layout_ = {};
    }
    text_ = text;
    lineHeight_ = lineHeight;
    lineSpacing_ = lineSpacing;
    alignment_ = alignment;
    anchor_ = anchor;
    return layout_;
}

}  // namespace fw
