/*
 * Draws characters as distance-field glyphs on demand. A successful load takes over the font's
 * metrics and empties the atlas; after that, the first lookup of a character draws it, packs it
 * and caches the result, and later lookups come from the map without touching FreeType. Packing
 * goes on from one shared pen position and shelf height, so glyphs lie in the order they were
 * first asked for.
 */
#include "platform/render/FontAtlas.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_MODULE_H

#include "platform/Log.h"

namespace fw {

namespace {
constexpr int kAtlasSize = 1024;
constexpr int kExpectedGlyphs = 256;

constexpr char32_t kCommon[] =
    U" !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~"
    U"¡¿«»°·×ÀÁÂÄÇÈÉÊËÌÍÎÏÑÒÓÔÖÙÚÛÜßàáâäçèéêëìíîïñòóôöùúûüÿŒœ€–—’“”…";
}  // namespace

// The array's size counts the literal's closing zero, so one is taken off; otherwise AddGlyphs
// would look up U+0000 as well.
const std::u32string_view FontAtlas::kCommonCharacters{kCommon, std::size(kCommon) - 1};

struct FontAtlas::FreeTypeState {
    FT_Library library = nullptr;
    ~FreeTypeState() {
        if (library) FT_Done_FreeType(library);
    }
};

FontAtlas::FontAtlas() : ft_(std::make_unique<FreeTypeState>()) {
    glyphs_.reserve(kExpectedGlyphs);
    texture_ = std::make_shared<Texture>();
    texture_->name = "GlyphAtlas";
    texture_->singleChannel = true;
    texture_->wrap = TextureWrap::Clamp;
    texture_->mipmaps = false;
}

FontAtlas::~FontAtlas() {
    // Runs before the members are destroyed, so the face is released while its library is still
    // alive.
    if (face_) FT_Done_Face(static_cast<FT_Face>(face_));
}

bool FontAtlas::Load(const std::filesystem::path& file, int pixelSize) {
    if (!ft_->library && FT_Init_FreeType(&ft_->library) != 0) {
        Log::Error("Text: FreeType did not start");
        return false;
    }
    FT_Face face = nullptr;
    if (FT_New_Face(ft_->library, file.string().c_str(), 0, &face) != 0) {
        Log::Error("Text: cannot read the font \"" + file.string() + "\"");
        return false;
    }
    // The old face goes only once the new one is open, so a failed load leaves the previous font,
    // metrics and glyphs in use.
    if (face_) FT_Done_Face(static_cast<FT_Face>(face_));
    face_ = face;
    pixelSize_ = pixelSize;
    FT_Set_Pixel_Sizes(face, 0, FT_UInt(pixelSize));
    FT_Property_Set(ft_->library, "sdf", "spread", &spread_);
    // FreeType gives these metrics in 64ths of a pixel: 3072 becomes 48.
    lineHeight_ = float(face->size->metrics.height) / 64.0f;
    ascender_ = float(face->size->metrics.ascender) / 64.0f;
    // One byte per pixel: the distance field.
    texture_->Resize(kAtlasSize, kAtlasSize);
    texture_->pixels().assign(size_t(kAtlasSize) * kAtlasSize, 0);
    texture_->Apply();
    glyphs_.clear();
    penX_ = penY_ = 1;
    shelfHeight_ = 0;
    return true;
}

const Glyph* FontAtlas::GetGlyph(char32_t c) {
    if (!face_) return nullptr;
    auto it = glyphs_.find(c);
    if (it != glyphs_.end()) return &it->second;
    Glyph g;
    Rasterise(c, g);
    // Stored whatever Rasterise returned, so a character the font lacks is tried only once. Map
    // entries stay in place as the map grows, so the pointer holds until the next successful Load
    // clears them.
    return &glyphs_.emplace(c, g).first->second;
}

void FontAtlas::AddGlyphs(std::u32string_view characters) {
    for (char32_t c : characters) GetGlyph(c);
}

bool FontAtlas::Rasterise(char32_t c, Glyph& out) {
    FT_Face face = static_cast<FT_Face>(face_);
    FT_UInt index = FT_Get_Char_Index(face, FT_ULong(c));
    // Index 0 stands for a character the font lacks; a space passes even so, to get its advance.
    if (index == 0 && c != U' ') return false;
    if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT) != 0) return false;
    out.advance = float(face->glyph->advance.x) / 64.0f;
    out.present = true;
    if (face->glyph->outline.n_points == 0) return true;  // a space: advance only
    if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_SDF) != 0) return true;
    const FT_Bitmap& bm = face->glyph->bitmap;
    const int w = int(bm.width), h = int(bm.rows);
    // Starts a new shelf when the glyph and its one-pixel gap do not fit: at penX_ 980 a width of
    // 50 gives 1031, over 1024. With penY_ 1 and a shelf 60 high, the next starts at 62.
    if (penX_ + w + 1 > kAtlasSize) {
        penX_ = 1;
        penY_ += shelfHeight_ + 1;
        shelfHeight_ = 0;
    }
    if (penY_ + h + 1 > kAtlasSize) {
        if (!reportedFull_) Log::Warning("Text: the glyph atlas is full; some characters are left out");
        reportedFull_ = true;
        out.present = false;
        return false;
    }
    auto& pixels = texture_->pixels();
    // Bitmap rows run top down; the atlas keeps rows from the bottom up like every texture.
    for (int row = 0; row < h; ++row) {
        const unsigned char* src = bm.buffer + (bm.pitch >= 0 ? row * bm.pitch : (h - 1 - row) * -bm.pitch);
        // Flips the rows: with penY_ 1 and h 10, bitmap row 0 lands in atlas row 10 and row 9 in
        // row 1.
        uint8_t* dst = &pixels[size_t(penY_ + h - 1 - row) * kAtlasSize + size_t(penX_)];
        for (int col = 0; col < w; ++col) dst[col] = src[col];
    }
    out.x = penX_;
    out.y = penY_;
    out.width = w;
    out.height = h;
    out.left = float(face->glyph->bitmap_left);
    out.top = float(face->glyph->bitmap_top);
    penX_ += w + 1;
    shelfHeight_ = std::max(shelfHeight_, h);
    texture_->Apply();
    return true;
}

}  // namespace fw
