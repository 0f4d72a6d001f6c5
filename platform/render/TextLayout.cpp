/*
 * Turns UTF-8 text into positioned glyph quads in two passes over the same string. The first
 * measures the widest line and counts the lines, which fixes the block's size and its place around
 * the anchor. The second walks the lines again, aligns each within that width and emits the quads.
 * Both passes skip glyphs that are not present, so widths and pen positions agree.
 */
#include "platform/render/TextLayout.h"

#include "platform/render/FontAtlas.h"

namespace fw {

// Needs i < s.size() on entry and advances i by at least one, so the loops that call it end. The
// euro sign, E2 82 AC, keeps 2 from its lead byte, then becomes 0x82 and 0x20AC.
char32_t NextCodePoint(std::string_view s, size_t& i) {
    unsigned char c = static_cast<unsigned char>(s[i++]);
    if (c < 0x80) return c;
    int extra = (c >= 0xF0) ? 3 : (c >= 0xE0) ? 2 : (c >= 0xC0) ? 1 : -1;
    if (extra < 0) return 0xFFFD;
    char32_t cp = c & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        // The offending byte is not consumed, so a character cut short does not swallow the one
        // after it.
        if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return 0xFFFD;
        cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    }
    return cp;
}

void LayoutText(FontAtlas& font, std::string_view text, float lineHeight, float lineSpacing, TextAlignment alignment,
                TextAnchor anchor, TextLayoutResult& out) {
    // Clearing keeps the vector's capacity, so a reused result need not allocate; an early return
    // leaves it empty.
    out.quads.clear();
    out.min = out.max = Vector2(0.0f);
    out.lines = 0;
    if (!font.loaded() || font.lineHeight() <= 0.0f) return;
    const float scale = lineHeight / font.lineHeight();
    const float step = lineHeight * lineSpacing;
    const float atlas = float(font.texture()->width());
    const float pad = 0.0f;
    // First pass: the width of each line, to align them.
    float widest = 0.0f;
    int lineCount = 1;
    {
        float w = 0.0f;
        for (size_t i = 0; i < text.size();) {
            char32_t c = NextCodePoint(text, i);
            if (c == U'\n') {
                widest = std::max(widest, w);
                w = 0.0f;
                ++lineCount;
                continue;
            }
            if (const Glyph* g = font.GetGlyph(c); g && g->present) w += g->advance * scale;
        }
        widest = std::max(widest, w);
    }
    const float blockHeight = step * float(lineCount - 1) + lineHeight;
    // The anchor enum runs row by row in threes: MiddleRight is 5, giving column 2 and row 1.
    // Reordering it would break this.
    const int ax = int(anchor) % 3, ay = int(anchor) / 3;
    const float left = ax == 0 ? 0.0f : ax == 1 ? -widest * 0.5f : -widest;
    const float top = ay == 0 ? 0.0f : ay == 1 ? blockHeight * 0.5f : blockHeight;
    const float ascent = font.ascender() * scale;

    size_t lineStart = 0;
    int line = 0;
    // The <= lets an empty text or one ending in a newline still count its last, empty row,
    // matching lineCount.
    while (lineStart <= text.size()) {
        size_t lineEnd = text.find('\n', lineStart);
        if (lineEnd == std::string_view::npos) lineEnd = text.size();
        std::string_view row = text.substr(lineStart, lineEnd - lineStart);
        float w = 0.0f;
        for (size_t i = 0; i < row.size();) {
            if (const Glyph* g = font.GetGlyph(NextCodePoint(row, i)); g && g->present) w += g->advance * scale;
        }
        float pen = left + (alignment == TextAlignment::Left ? 0.0f
                            : alignment == TextAlignment::Center ? (widest - w) * 0.5f
                                                                 : widest - w);
        const float baseline = top - ascent - step * float(line);
        for (size_t i = 0; i < row.size();) {
            const Glyph* g = font.GetGlyph(NextCodePoint(row, i));
            if (!g || !g->present) continue;
            // A glyph without width, such as a space, gets no quad but still moves the pen.
            if (g->width > 0) {
                GlyphQuad q;
                q.min = {pen + (g->left - pad) * scale, baseline + (g->top - float(g->height)) * scale};
                q.max = {q.min.x + float(g->width) * scale, baseline + g->top * scale};
                q.uvMin = {float(g->x) / atlas, float(g->y) / atlas};
                q.uvMax = {float(g->x + g->width) / atlas, float(g->y + g->height) / atlas};
                out.quads.push_back(q);
            }
            pen += g->advance * scale;
        }
        ++line;
        if (lineEnd >= text.size()) break;
        lineStart = lineEnd + 1;
    }
    out.lines = lineCount;
    out.min = {left, top - blockHeight};
    out.max = {left + widest, top};
}

}  // namespace fw
