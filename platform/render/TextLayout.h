#pragma once
// Lays a text out in glyph quads: lines split at '\n', each aligned left, centre or right, the
// block placed on its anchor point. Units: the caller's (metres for 3D text, pixels on screen).

#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"

namespace fw {

class FontAtlas;

enum class TextAlignment { Left = 0, Center = 1, Right = 2 };
enum class TextAnchor {
    UpperLeft = 0, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

struct GlyphQuad {
    Vector2 min, max;      // corners in layout units, y up, the anchor at the origin
    Vector2 uvMin, uvMax;  // atlas coordinates
};

struct TextLayoutResult {
    std::vector<GlyphQuad> quads;
    Vector2 min{0, 0}, max{0, 0};  // the block's box around the anchor
    int lines = 0;
};

// lineHeight: the height of one line in output units; lineSpacing multiplies it.
void LayoutText(FontAtlas& font, std::string_view utf8, float lineHeight, float lineSpacing, TextAlignment alignment,
                TextAnchor anchor, TextLayoutResult& out);
// The next code point of UTF-8 text (U+FFFD for a bad byte), advancing i.
char32_t NextCodePoint(std::string_view s, size_t& i);

}  // namespace fw
