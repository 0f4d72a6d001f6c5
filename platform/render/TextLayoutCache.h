#pragma once
// The last layout of a text, kept until the text or one of its settings changes.

#include <string>

#include "platform/render/TextLayout.h"

namespace fw {

class Engine;

class TextLayoutCache {
public:
    // Room for a short text, so that a pooled score text changing its number allocates nothing.
    TextLayoutCache();
    // Lays out again only when something changed; empty without a render system on the engine.
    const TextLayoutResult& Get(const Engine& engine, const std::string& text, float lineHeight, float lineSpacing,
                                TextAlignment alignment, TextAnchor anchor);

private:
    TextLayoutResult layout_;
    std::string text_;
    float lineHeight_ = -1, lineSpacing_ = -1;
    TextAlignment alignment_ = TextAlignment::Left;
    TextAnchor anchor_ = TextAnchor::MiddleCenter;
};

}  // namespace fw
