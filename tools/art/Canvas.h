#pragma once
// A small vector painter for the game's pictures: filled polygons, ellipses and thick lines,
// anti-aliased by drawing at several samples per pixel and averaging them on Resolve. Coordinates are
// pixels of the final picture, x to the right and y downwards (as pictures are read).

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/Math.h"

namespace fw::art {

// The colour of paint at a point of the picture (pixels), for shaded fills.
using Paint = std::function<Color(Vector2 at)>;

class Canvas {
public:
    // Over lays paint on what is there; Erase takes away as much cover as the paint has.
    enum class Mode { Over, Erase };

    // samples: samples per pixel along each axis.
    Canvas(int width, int height, int samples = 4);

    int width() const { return width_; }
    int height() const { return height_; }

    void Clear(const Color& c);
    // Fills a closed polygon (non-zero winding), blending by the colour's alpha.
    void FillPolygon(const std::vector<Vector2>& points, const Color& c);
    // The same, with a colour that varies over the picture.
    void FillPolygon(const std::vector<Vector2>& points, const Paint& paint);
    void FillEllipse(Vector2 centre, Vector2 radii, const Color& c, float angleDegrees = 0.0f);
    // A line of the given width through the points, with round joins and ends.
    void Stroke(const std::vector<Vector2>& points, float width, const Color& c);
    // Only pixels inside this polygon take paint until ClearClip (one clip at a time).
    void ClipTo(const std::vector<Vector2>& points);
    void ClearClip();
    void SetMode(Mode mode) { mode_ = mode; }
    // Lays a picture (RGBA rows from the top, the canvas's own size) under everything drawn later.
    void Blit(const std::vector<uint8_t>& rgba);

    // The picture: RGBA rows from the top down. dither: break up the steps of wide soft gradients
    // with a fixed pattern of less than one level.
    std::vector<uint8_t> Resolve(bool dither = false) const;

private:
    template <class ColourAt>
    void Fill(const std::vector<Vector2>& points, const ColourAt& colourAt);
    void Lay(Color& d, const Color& c) const;

    int width_, height_, samples_;
    int sw_, sh_;                  // sample grid size
    std::vector<Color> samplesBuf_;
    std::vector<uint8_t> clip_;    // one byte per sample; empty: no clip
    Mode mode_ = Mode::Over;
};

// Points along a cubic Bézier curve from a to d, including both ends.
std::vector<Vector2> Bezier(Vector2 a, Vector2 b, Vector2 c, Vector2 d, int steps = 16);
// Points round an ellipse.
std::vector<Vector2> EllipsePoints(Vector2 centre, Vector2 radii, float angleDegrees = 0.0f, int steps = 48);

}  // namespace fw::art
