#pragma once
// One font rendered by FreeType as signed distance fields into a single atlas texture that 3D text
// and screen text share. Glyphs are added the first time a text asks for them.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/render/Texture.h"

namespace fw {

struct Glyph {
    bool present = false;    // false: the font has no such character (drawn as nothing)
    int x = 0, y = 0;        // lower-left corner in the atlas, pixels
    int width = 0, height = 0;
    float left = 0;          // from the pen to the bitmap's left edge, pixels at the base size
    float top = 0;           // from the baseline up to the bitmap's top edge
    float advance = 0;       // pen movement
};

class FontAtlas {
public:
    FontAtlas();
    ~FontAtlas();
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    // Loads a TrueType file; false (with one error line) when it cannot.
    bool Load(const std::filesystem::path& file, int pixelSize = 40);
    bool loaded() const { return face_ != nullptr; }
    // Null only when no font is loaded.
    const Glyph* GetGlyph(char32_t c);
    // Rasterises these characters now, so that no text in play waits for FreeType and a new upload of
    // the atlas.
    void AddGlyphs(std::u32string_view characters);
    // Printable ASCII and the letters of the Latin-1 languages.
    static const std::u32string_view kCommonCharacters;
    float pixelSize() const { return float(pixelSize_); }
    float lineHeight() const { return lineHeight_; }   // pixels at the base size
    float ascender() const { return ascender_; }
    float spread() const { return float(spread_); }    // distance-field reach in pixels
    const TexturePtr& texture() const { return texture_; }

private:
    struct FreeTypeState;
    bool Rasterise(char32_t c, Glyph& out);

    std::unique_ptr<FreeTypeState> ft_;
    void* face_ = nullptr;
    int pixelSize_ = 40;
    int spread_ = 8;
    float lineHeight_ = 48;
    float ascender_ = 38;
    TexturePtr texture_;
    int penX_ = 1, penY_ = 1, shelfHeight_ = 0;   // shelf packing, rows from the bottom
    bool reportedFull_ = false;
    std::unordered_map<char32_t, Glyph> glyphs_;
};

}  // namespace fw
