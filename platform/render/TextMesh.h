#pragma once
// Text in the world: it lies in its object's xy-plane, read by a camera looking along +z.

#include <cstddef>
#include <string>

#include "platform/Component.h"
#include "platform/render/Bounds.h"
#include "platform/render/TextLayout.h"
#include "platform/render/TextLayoutCache.h"

namespace fw {

class TextMesh final : public Component {
public:
    static constexpr size_t kTextRoom = 48;  // characters a text holds before changing it allocates

    TextMesh() { text.reserve(kTextRoom); }

    // ---- hooks --------------------------------------------------------------------------------
    void OnEnable() override;
    void OnDisable() override;

    // ---- operations -----------------------------------------------------------------------------
    // The glyph quads in the object's local units; rebuilt only when the text or its settings change.
    const TextLayoutResult& Layout();
    // The world-space box around the laid-out text.
    Bounds bounds();

    std::string text;
    float characterSize = 0.5f;                // metres per line
    float lineSpacing = 1.0f;                  // multiplies the line step
    TextAlignment alignment = TextAlignment::Left;
    TextAnchor anchor = TextAnchor::MiddleCenter;
    Color color{1, 1, 1, 1};
    // A ring around the glyphs, so the text reads on any background; its alpha follows the text's.
    Color outlineColor{0, 0, 0, 0};            // alpha 0: none
    float outlineWidth = 0.0f;                 // beyond the glyphs' edge, as a share of the font's distance-field reach (0..1)

private:
    TextLayoutCache layout_;
};

}  // namespace fw
