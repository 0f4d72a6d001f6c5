/*
 * Places an icon's points in the picture, widens the painted box by them and paints them if there
 * is a canvas. Because the box grows before the canvas is tested, a measuring pen and a painting
 * pen with the same offset and mirror report the same box.
 */
#include "tools/art/IconPen.h"

#include <algorithm>

namespace fw::art {

IconPen::IconPen(Canvas* canvas, const Color& ink, Vector2 offset, bool mirror, float size)
    : canvas_(canvas), ink_(ink), offset_(offset), mirror_(mirror), size_(size) {}

std::vector<Vector2> IconPen::Place(const std::vector<Vector2>& points) const {
    std::vector<Vector2> out;
    out.reserve(points.size());
    // The mirror comes before the offset, so the offset is not flipped: with size 256, x = 84
    // becomes 172 and then moves by offset_.
    for (Vector2 p : points) out.push_back(Vector2(mirror_ ? size_ - p.x : p.x, p.y) + offset_);
    return out;
}

void IconPen::Grow(const std::vector<Vector2>& placed, float pad) {
    for (const Vector2& p : placed) {
        low_ = glm::min(low_, p - Vector2(pad));
        high_ = glm::max(high_, p + Vector2(pad));
    }
}

void IconPen::Fill(const std::vector<Vector2>& points) {
    std::vector<Vector2> placed = Place(points);
    Grow(placed, 0.0f);
    if (canvas_) canvas_->FillPolygon(placed, ink_);
}

void IconPen::Stroke(const std::vector<Vector2>& points, float width) {
    std::vector<Vector2> placed = Place(points);
    Grow(placed, width * 0.5f);
    if (canvas_) canvas_->Stroke(placed, width, ink_);
}

void IconPen::Disc(Vector2 centre, float radius) { Fill(EllipsePoints(centre, Vector2(radius), 0.0f, 64)); }

void IconPen::Cut(const std::vector<Vector2>& points) {
    // Leaving here without calling Grow is what keeps cuts out of the box.
    if (!canvas_) return;
    canvas_->SetMode(Canvas::Mode::Erase);
    canvas_->FillPolygon(Place(points), ink_);
    // The mode stays set on the canvas, so without this the next Fill would erase instead of
    // paint.
    canvas_->SetMode(Canvas::Mode::Over);
}

void IconPen::CutStroke(const std::vector<Vector2>& points, float width) {
    if (!canvas_) return;
    canvas_->SetMode(Canvas::Mode::Erase);
    canvas_->Stroke(Place(points), width, ink_);
    canvas_->SetMode(Canvas::Mode::Over);
}

void IconPen::CutDisc(Vector2 centre, float radius) { Cut(EllipsePoints(centre, Vector2(radius), 0.0f, 64)); }

}  // namespace fw::art
