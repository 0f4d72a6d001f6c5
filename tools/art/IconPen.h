#pragma once
// Draws an icon's shapes in one ink, or only measures them: an icon is drawn once to find the box its
// paint covers and once more, moved so that box sits in the middle of the picture. Cuts take paint away
// (holes, and the clear gap round a line that crosses another shape); they do not count for the box.

#include <vector>

#include "tools/art/Canvas.h"

namespace fw::art {

class IconPen {
public:
    // canvas null: measure only. mirror: x runs from the right (the picture's width `size` wide).
    IconPen(Canvas* canvas, const Color& ink, Vector2 offset, bool mirror, float size);

    void Fill(const std::vector<Vector2>& points);
    void Stroke(const std::vector<Vector2>& points, float width);
    void Disc(Vector2 centre, float radius);
    void Cut(const std::vector<Vector2>& points);
    void CutStroke(const std::vector<Vector2>& points, float width);
    void CutDisc(Vector2 centre, float radius);

    void SetMirror(bool mirror) { mirror_ = mirror; }
    bool mirrored() const { return mirror_; }

    // The box round everything painted so far (not cut), in picture pixels.
    Vector2 low() const { return low_; }
    Vector2 high() const { return high_; }
    bool empty() const { return high_.x < low_.x; }

private:
    std::vector<Vector2> Place(const std::vector<Vector2>& points) const;
    void Grow(const std::vector<Vector2>& placed, float pad);

    Canvas* canvas_;
    Color ink_;
    Vector2 offset_;
    bool mirror_;
    float size_;
    Vector2 low_{1e9f, 1e9f}, high_{-1e9f, -1e9f};
};

}  // namespace fw::art
