/*
 * Lays text over a finished RGBA picture, one glyph at a time. Load has to succeed first; until
 * then Width gives 0 and Draw leaves the pixels alone. Draw calls Width to shift centred or
 * right-aligned text, then walks the same advances to place each glyph.
 */
#include "tools/balance/ChartText.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdio>

namespace fw::balance {

// Owns both FreeType handles. The face is released first, because closing the library also
// destroys the faces still open in it. The null checks cover a Load that stopped halfway.
struct ChartText::Face {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    ~Face() {
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }
};

// Defined here, where Face is complete, because unique_ptr needs the full type to delete it.
ChartText::ChartText() = default;
ChartText::~ChartText() = default;

bool ChartText::Load(const std::filesystem::path& font) {
    auto f = std::make_unique<Face>();
    if (FT_Init_FreeType(&f->library) != 0 || FT_New_Face(f->library, font.string().c_str(), 0, &f->face) != 0) {
        std::fprintf(stderr, "balance: cannot read the font %s\n", font.string().c_str());
        return false;
    }
    // Replaced only once both handles are open, so a failed Load keeps the font loaded before.
    face_ = std::move(f);
    return true;
}

float ChartText::Width(const std::string& text, int pixelSize) {
    if (!face_) return 0.0f;
    FT_Set_Pixel_Sizes(face_->face, 0, FT_UInt(pixelSize));
    float width = 0.0f;
    for (unsigned char c : text) {
        // Advances come in 1/64 pixel: 640 means 10 pixels. A character that fails to load adds
        // nothing, just as Draw skips it.
        if (FT_Load_Char(face_->face, c, FT_LOAD_DEFAULT) == 0) width += float(face_->face->glyph->advance.x) / 64.0f;
    }
    return width;
}

void ChartText::Draw(std::vector<uint8_t>& rgba, int width, int height, const std::string& text, Vector2 baseline,
                     int pixelSize, const Color& colour, Align align) {
    if (!face_) return;
    float x = baseline.x;
    if (align != Align::Left) x -= Width(text, pixelSize) * (align == Align::Centre ? 0.5f : 1.0f);
    FT_Set_Pixel_Sizes(face_->face, 0, FT_UInt(pixelSize));
    for (unsigned char c : text) {  // the chart's texts are plain ASCII
        if (FT_Load_Char(face_->face, c, FT_LOAD_RENDER) != 0) continue;
        const FT_GlyphSlot g = face_->face->glyph;
        // bitmap_top counts upwards from the baseline while rows run downwards, hence the
        // subtraction.
        const int left = int(x + 0.5f) + g->bitmap_left, top = int(baseline.y + 0.5f) - g->bitmap_top;
        for (int row = 0; row < int(g->bitmap.rows); ++row) {
            const int py = top + row;
            if (py < 0 || py >= height) continue;
            for (int col = 0; col < int(g->bitmap.width); ++col) {
                const int px = left + col;
                if (px < 0 || px >= width) continue;
                const float cover = g->bitmap.buffer[row * g->bitmap.pitch + col] / 255.0f * colour.a;
                uint8_t* p = &rgba[(size_t(py) * size_t(width) + size_t(px)) * 4];
                const float paint[3] = {colour.r, colour.g, colour.b};
                for (int k = 0; k < 3; ++k) {
                    // Moves each channel towards the paint by the coverage: 200 under black at
                    // half cover becomes 100. The 0.5 rounds to nearest.
                    p[k] = uint8_t(std::clamp(p[k] + (paint[k] * 255.0f - p[k]) * cover, 0.0f, 255.0f) + 0.5f);
                }
                p[3] = uint8_t(std::max<float>(p[3], cover * 255.0f));
            }
        }
        x += float(g->advance.x) / 64.0f;
    }
}

}  // namespace fw::balance
