/*
 * Rasterises shapes into a grid of several samples per pixel and averages it down to 8-bit RGBA.
 * Ellipses, strokes and clips all become polygons and go through Fill, which finds the covered
 * samples row by row and hands them to Lay, where paint is blended. Samples hold plain colour and
 * alpha, not premultiplied. The clip mask and the mode are shared state that later fills obey,
 * while Clear and Blit overwrite samples regardless of both, so a picture to paint over has to be
 * blitted first.
 */
#include "tools/art/Canvas.h"

#include <algorithm>
#include <cmath>

namespace fw::art {

// Sizes and sample count are raised to at least 1, so the grid is never empty and divisions by
// samples_ hold. 2048 by 1024 at 2 samples makes a grid of 4096 by 2048, transparent at first.
Canvas::Canvas(int width, int height, int samples)
    : width_(std::max(width, 1)), height_(std::max(height, 1)), samples_(std::max(samples, 1)) {
    sw_ = width_ * samples_;
    sh_ = height_ * samples_;
    samplesBuf_.assign(size_t(sw_) * size_t(sh_), Color(0, 0, 0, 0));
}

void Canvas::Clear(const Color& c) { std::fill(samplesBuf_.begin(), samplesBuf_.end(), c); }

void Canvas::Lay(Color& d, const Color& c) const {
    const float k = c.a, inv = 1.0f - k;
    if (mode_ == Mode::Erase) {
        d.a *= inv;
        return;
    }
    if (d.a >= 1.0f) {
        d = Color(c.r * k + d.r * inv, c.g * k + d.g * inv, c.b * k + d.b * inv, 1.0f);
        return;
    }
    // Over a see-through sample the paint's own colour shows in proportion to its cover.
    const float a = k + d.a * inv;
    // Clear paint on a clear sample: stop before dividing by zero.
    if (a <= 0.0f) return;
    const float w = d.a * inv;
    // Half-covering paint on a half-covered sample gives a = 0.75 and w = 0.25, so two thirds of
    // the colour is the paint's and one third the old one's.
    d = Color((c.r * k + d.r * w) / a, (c.g * k + d.g * w) / a, (c.b * k + d.b * w) / a, a);
}

// Scanline fill: for each sample row it collects where the outline crosses the row's centre line,
// sorts the crossings by x, and paints the spans whose winding number is not zero.
template <class ColourAt>
void Canvas::Fill(const std::vector<Vector2>& points, const ColourAt& colourAt) {
    const size_t n = points.size();
    if (n < 3) return;
    const float s = float(samples_);
    float top = 1e9f, bottom = -1e9f;
    for (const Vector2& p : points) {
        top = std::min(top, p.y * s);
        bottom = std::max(bottom, p.y * s);
    }
    const int y0 = std::max(0, int(std::floor(top))), y1 = std::min(sh_ - 1, int(std::ceil(bottom)));
    struct Crossing {
        float x;
        int dir;
    };
    std::vector<Crossing> xs;
    for (int y = y0; y <= y1; ++y) {
        const float sy = float(y) + 0.5f;
        xs.clear();
        for (size_t i = 0; i < n; ++i) {
            Vector2 a = points[i] * s, b = points[(i + 1) % n] * s;
            // An end exactly on the line counts as above it, so a corner shared by two edges going
            // down is crossed once, not twice. Level edges are skipped too, which keeps the
            // division below from being by zero.
            if ((a.y <= sy) == (b.y <= sy)) continue;
            float t = (sy - a.y) / (b.y - a.y);
            xs.push_back({a.x + (b.x - a.x) * t, b.y > a.y ? 1 : -1});
        }
        std::sort(xs.begin(), xs.end(), [](const Crossing& l, const Crossing& r) { return l.x < r.x; });
        Color* row = &samplesBuf_[size_t(y) * size_t(sw_)];
        const uint8_t* clip = clip_.empty() ? nullptr : &clip_[size_t(y) * size_t(sw_)];
        int winding = 0;
        for (size_t i = 0; i + 1 < xs.size(); ++i) {
            // Edges going down add 1 and edges going up take 1 away, so a self-overlapping outline
            // stays filled and each sample is painted at most once per call.
            winding += xs[i].dir;
            if (winding == 0) continue;
            // Samples whose centres lie in [x0, x1).
            const int a = std::max(0, int(std::ceil(xs[i].x - 0.5f))), b = std::min(sw_, int(std::ceil(xs[i + 1].x - 0.5f)));
            // Crossings at 1.2 and 3.7 paint samples 1, 2 and 3. The half-open span lets shapes
            // that share an edge meet without a gap or a doubly painted sample.
            for (int x = a; x < b; ++x) {
                if (clip && !clip[x]) continue;
                Lay(row[x], colourAt(x, y));
            }
        }
    }
}

void Canvas::FillPolygon(const std::vector<Vector2>& points, const Color& c) {
    Fill(points, [&](int, int) -> const Color& { return c; });
}

void Canvas::FillPolygon(const std::vector<Vector2>& points, const Paint& paint) {
    const float s = float(samples_);
    // The paint is asked at the sample's centre in picture pixels: at 4 samples per pixel, sample
    // 5 is 1.375.
    Fill(points, [&](int x, int y) { return paint(Vector2((float(x) + 0.5f) / s, (float(y) + 0.5f) / s)); });
}

void Canvas::FillEllipse(Vector2 centre, Vector2 radii, const Color& c, float angleDegrees) {
    FillPolygon(EllipsePoints(centre, radii, angleDegrees, 64), c);
}

void Canvas::Stroke(const std::vector<Vector2>& points, float width, const Color& c) {
    if (points.empty()) return;
    // Opaque paint can be laid piece by piece; see-through paint goes on through a clip of the whole
    // line, so overlaps do not darken.
    const float r = width * 0.5f;
    std::vector<std::vector<Vector2>> pieces;
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        Vector2 a = points[i], b = points[i + 1], d = b - a;
        float len = glm::length(d);
        // Too short to have a direction; the discs at its ends cover it.
        if (len < 1e-4f) continue;
        Vector2 side = Vector2(-d.y, d.x) / len * r;
        pieces.push_back({a + side, b + side, b - side, a - side});
    }
    // A disc at each point makes the round joins and ends, with more corners for thicker lines:
    // radius 5 gets 30, radius 1 the minimum of 12.
    for (const Vector2& p : points) pieces.push_back(EllipsePoints(p, Vector2(r), 0.0f, std::clamp(int(r * 6.0f), 12, 48)));
    if (c.a >= 0.999f) {
        for (const auto& piece : pieces) FillPolygon(piece, c);
        return;
    }
    std::vector<uint8_t> saved = clip_;
    std::vector<Color> before = samplesBuf_;
    for (const auto& piece : pieces) FillPolygon(piece, Color(c.r, c.g, c.b, 1.0f));
    // Where the opaque pass changed a sample, blend the original with the paint once.
    for (size_t i = 0; i < samplesBuf_.size(); ++i) {
        if (samplesBuf_[i] == before[i]) continue;
        // The opaque pass served only to find the covered samples. Laying the paint once on the
        // old value keeps a line of alpha 0.28 at 0.28 where pieces overlap, instead of about
        // 0.48.
        samplesBuf_[i] = before[i];
        Lay(samplesBuf_[i], c);
    }
    clip_ = std::move(saved);
}

void Canvas::ClipTo(const std::vector<Vector2>& points) {
    // Paint the polygon into a scratch copy of the samples and keep where it landed.
    std::vector<Color> saved = samplesBuf_;
    // The old clip must go before the fill, or the new mask would be cut by it. A polygon of under
    // three points leaves a mask of zeros, not an empty one, so nothing takes paint.
    clip_.clear();
    Clear(Color(0, 0, 0, 0));
    FillPolygon(points, Color(1, 1, 1, 1));
    std::vector<uint8_t> mask(samplesBuf_.size());
    for (size_t i = 0; i < samplesBuf_.size(); ++i) mask[i] = samplesBuf_[i].a > 0.5f;
    samplesBuf_ = std::move(saved);
    clip_ = std::move(mask);
}

void Canvas::ClearClip() { clip_.clear(); }

void Canvas::Blit(const std::vector<uint8_t>& rgba) {
    // A picture of another size is ignored and the canvas stays as it was.
    if (rgba.size() != size_t(width_) * size_t(height_) * 4) return;
    for (int y = 0; y < sh_; ++y) {
        for (int x = 0; x < sw_; ++x) {
            const uint8_t* p = &rgba[(size_t(y / samples_) * size_t(width_) + size_t(x / samples_)) * 4];
            samplesBuf_[size_t(y) * size_t(sw_) + size_t(x)] =
                Color(float(p[0]) / 255.0f, float(p[1]) / 255.0f, float(p[2]) / 255.0f, float(p[3]) / 255.0f);
        }
    }
}

std::vector<uint8_t> Canvas::Resolve(bool dither) const {
    static constexpr int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    std::vector<uint8_t> out(size_t(width_) * size_t(height_) * 4);
    const float n = float(samples_ * samples_);
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            float r = 0, g = 0, b = 0, a = 0;
            for (int j = 0; j < samples_; ++j) {
                for (int i = 0; i < samples_; ++i) {
                    const Color& c = samplesBuf_[size_t(y * samples_ + j) * size_t(sw_) + size_t(x * samples_ + i)];
                    // Weighted by alpha, so clear samples add no colour to the edge.
                    r += c.r * c.a;
                    g += c.g * c.a;
                    b += c.b * c.a;
                    a += c.a;
                }
            }
            uint8_t* p = &out[(size_t(y) * size_t(width_) + size_t(x)) * 4];
            // Colour un-premultiplied by the coverage, so soft edges keep their hue.
            const float inv = a > 0.0f ? 1.0f / a : 0.0f;
            // The offset runs from -0.47 to 0.47 over a 4 by 4 tile. A level of 100.25 rounds up
            // to 101 on 4 of the 16 pixels, so the tile still averages 100.25.
            const float d = dither ? (float(kBayer[y & 3][x & 3]) + 0.5f) / 16.0f - 0.5f : 0.0f;
            p[0] = uint8_t(std::clamp(std::lround(std::clamp(r * inv, 0.0f, 1.0f) * 255.0f + d), 0L, 255L));
            p[1] = uint8_t(std::clamp(std::lround(std::clamp(g * inv, 0.0f, 1.0f) * 255.0f + d), 0L, 255L));
            p[2] = uint8_t(std::clamp(std::lround(std::clamp(b * inv, 0.0f, 1.0f) * 255.0f + d), 0L, 255L));
            // Alpha is averaged over all samples, clear ones included, and takes no dither.
            p[3] = uint8_t(std::lround(std::clamp(a / n, 0.0f, 1.0f) * 255.0f));
        }
    }
    return out;
}

std::vector<Vector2> Bezier(Vector2 a, Vector2 b, Vector2 c, Vector2 d, int steps) {
    std::vector<Vector2> out;
    for (int i = 0; i <= steps; ++i) {
        // Gives steps + 1 points; steps must be at least 1, or this divides by zero.
        float t = float(i) / float(steps), u = 1.0f - t;
        out.push_back(a * (u * u * u) + b * (3 * u * u * t) + c * (3 * u * t * t) + d * (t * t * t));
    }
    return out;
}

std::vector<Vector2> EllipsePoints(Vector2 centre, Vector2 radii, float angleDegrees, int steps) {
    const float a = angleDegrees * math::kDeg2Rad, ca = std::cos(a), sa = std::sin(a);
    std::vector<Vector2> out;
    for (int i = 0; i < steps; ++i) {
        float t = 2.0f * math::kPi * float(i) / float(steps);
        Vector2 p(std::cos(t) * radii.x, std::sin(t) * radii.y);
        // With y downwards a positive angle turns clockwise on the picture. The first point is not
        // repeated at the end, as Fill closes the outline itself.
        out.push_back(centre + Vector2(p.x * ca - p.y * sa, p.x * sa + p.y * ca));
    }
    return out;
}

}  // namespace fw::art
