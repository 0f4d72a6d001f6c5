#pragma once
// Text on the screen in pixels, drawn after every camera; higher depth draws on top.

#include <string>

#include "platform/Component.h"
#include "platform/render/TextLayout.h"
#include "platform/render/TextLayoutCache.h"

namespace fw {

class ScreenText final : public Component {
public:
    // ---- hooks --------------------------------------------------------------------------------
    void OnEnable() override;
    void OnDisable() override;

    // ---- operations -----------------------------------------------------------------------------
    // Glyph quads in pixels around the anchor point (position not yet added).
    const TextLayoutResult& Layout();

    std::string text;
    Vector2 position{0, 0};                    // anchor point, pixels from the bottom-left
    float fontSize = 24.0f;                    // pixels per line
    float lineSpacing = 1.0f;
    TextAlignment alignment = TextAlignment::Left;
    TextAnchor anchor = TextAnchor::LowerLeft;
    Color color{1, 1, 1, 1};
    int depth = 0;                             // higher draws later, on top

private:
    TextLayoutCache layout_;
};

}  // namespace fw
