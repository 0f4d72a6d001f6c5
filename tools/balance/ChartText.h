#pragma once
// Words and numbers on a finished picture: FreeType draws each glyph and it is laid over the RGBA
// pixels. The chart's only text.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/Math.h"

namespace fw::balance {

class ChartText {
public:
    enum class Align { Left, Centre, Right };

    // False (with a message on stderr) when the font cannot be read.
    bool Load(const std::filesystem::path& font);
    ChartText();
    ~ChartText();

    // baseline: pixels from the top-left of the picture; rows of rgba from the top.
    void Draw(std::vector<uint8_t>& rgba, int width, int height, const std::string& text, Vector2 baseline,
              int pixelSize, const Color& colour, Align align = Align::Left);
    float Width(const std::string& text, int pixelSize);

private:
    struct Face;
    std::unique_ptr<Face> face_;
};

}  // namespace fw::balance
