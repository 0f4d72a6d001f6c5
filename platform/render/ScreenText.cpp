/*
 * Registers the text with the render system while enabled, and gets its glyph quads through the
 * layout cache.
 */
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

// The reference points into the cache, so a later call may change its contents.
const TextLayoutResult& ScreenText::Layout() {
    return layout_.Get(engine(), text, fontSize, lineSpacing, alignment, anchor);
}

}  // namespace fw
