/*
 * Composes an opponent's finished pictures from a paper texture, ink ornaments and the busts that
 * DrawBust paints. Each picture gets its own canvas, is painted back to front and leaves through
 * Finish as RGBA pixels. FaceSheet repeats the bust once per expression, while ParchmentPicture
 * adds arrows or a laurel to what DrawPortraitParchment has laid down. Clipping is on just while a
 * bust is painted and is cleared straight after, or later strokes would be cut.
 */
#include "tools/art/Pictures.h"

#include <algorithm>
#include <cmath>

#include "platform/render/ProceduralTextures.h"

namespace fw::art {
namespace {

constexpr Color kPaper = Color::Hex(0xEFE2C0);
constexpr Color kInk = Color::Hex(0x3B2A1A);

Picture Finish(const Canvas& c) { return {c.width(), c.height(), c.Resolve()}; }

// A simple arrow in ink from tail to tip.
void InkArrow(Canvas& c, Vector2 tail, Vector2 tip, float size, bool broken) {
    // The tail and the tip must differ, as a zero vector has no direction to normalise.
    Vector2 d = glm::normalize(tip - tail), side(-d.y, d.x);
    const float w = size * 0.008f;
    if (broken) {
        // The front half slips sideways, by 2% of the size at the break and 6% at its end. The tip
        // moves along, so that the head below lands on the displaced shaft.
        Vector2 mid = (tail + tip) * 0.5f;
        c.Stroke({tail, mid - d * (size * 0.01f)}, w, kInk);
        c.Stroke({mid + d * (size * 0.01f) + side * (size * 0.02f), tip + side * (size * 0.06f)}, w, kInk);
        tip += side * (size * 0.06f);
    } else {
        c.Stroke({tail, tip}, w, kInk);
    }
    c.FillPolygon({tip + d * (size * 0.03f), tip + side * (size * 0.015f), tip - side * (size * 0.015f)}, kInk);
    for (float s : {1.0f, -1.0f}) {
        c.FillPolygon({tail, tail + d * (size * 0.05f), tail + d * (size * 0.03f) + side * (s * size * 0.025f),
                       tail - d * (size * 0.01f) + side * (s * size * 0.025f)},
                      Color::Hex(0x8A3A2E));
    }
}

void Laurel(Canvas& c, Vector2 centre, float radius, float size) {
    for (float side : {-1.0f, 1.0f}) {
        for (int i = 0; i < 9; ++i) {
            // The angle runs from 0.62π to 1.18π, which climbs from near the bottom to above the
            // middle, as y grows downwards. The cosine stays negative, so side 1 is the left
            // branch and side -1 its mirror image.
            float a = math::kPi * (0.62f + 0.07f * float(i));
            Vector2 p = centre + Vector2(std::cos(a) * radius * side, std::sin(a) * radius);
            float angle = (a * math::kRad2Deg) * side + (side > 0 ? 180.0f : 0.0f) + 60.0f * side;
            c.FillEllipse(p, {size * 0.03f, size * 0.012f}, Color::Hex(0x5E7A3A), angle);
        }
    }
}

}  // namespace

std::vector<uint8_t> Paper(int width, int height, uint32_t seed) {
    // One square sheet, stretched to the picture, so the darker rim runs round every edge.
    const int size = std::max(width, height);
    TexturePtr t = ProceduralTextures::Parchment(size, kPaper, Color::Hex(0xC9B48A), seed);
    std::vector<uint8_t> out(size_t(width) * size_t(height) * 4);
    for (int y = 0; y < height; ++y) {
        const int sy = y * size / height;
        for (int x = 0; x < width; ++x) {
            const int sx = x * size / width;
            // The row is mirrored because the texture's rows start at the bottom and the result's
            // at the top.
            const uint8_t* from = &t->pixels()[(size_t(size - 1 - sy) * size_t(size) + size_t(sx)) * 4];
            std::copy(from, from + 4, &out[(size_t(y) * size_t(width) + size_t(x)) * 4]);
        }
    }
    return out;
}

void ParchmentBorder(Canvas& c, float unit) {
    const float w = float(c.width()), h = float(c.height()), m = unit * 0.045f;
    auto frame = [&](float inset, float width) {
        c.Stroke({{inset, inset}, {w - inset, inset}, {w - inset, h - inset}, {inset, h - inset}, {inset, inset}}, width, kInk);
    };
    frame(m, unit * 0.008f);
    frame(m + unit * 0.018f, unit * 0.003f);
    for (Vector2 corner : {Vector2(m, m), Vector2(w - m, m), Vector2(w - m, h - m), Vector2(m, h - m)}) {
        // Painted after the frames, the smaller paper-coloured disc makes the ink dot a ring and
        // hides the lines crossing inside it.
        c.FillEllipse(corner, {unit * 0.018f, unit * 0.018f}, kInk);
        c.FillEllipse(corner, {unit * 0.009f, unit * 0.009f}, kPaper);
    }
}

Picture FaceSheet(const Character& who) {
    Canvas c(kSheetWidth, kSheetHeight, 4);
    c.Clear(Color(who.background.r, who.background.g, who.background.b, 1.0f));
    for (int i = 0; i < kExpressionCount; ++i) {
        const Vector2 at(float(i * kCellStride), 0.0f);
        // Shoulders and bow reach past the bust's square and would spill into the next face
        // without the clip. Cells 118 wide and 119 apart leave one column of plain background
        // between them.
        c.ClipTo({at, at + Vector2(kCellSize, 0), at + Vector2(kCellSize, kCellSize), at + Vector2(0, kCellSize)});
        DrawBust(c, who, Expression(i), at, float(kCellSize), true);
        c.ClearClip();
    }
    return Finish(c);
}

void DrawPortraitParchment(Canvas& c, const Character& who, Expression face, uint32_t paperSeed, const BustExtra& behind,
                           const BustExtra& over) {
    const int size = c.width();
    const float s = float(size);
    c.Blit(Paper(size, size, paperSeed));
    ParchmentBorder(c, s);
    // The bust in an oval frame.
    const Vector2 centre(s * 0.5f, s * 0.44f);
    const Vector2 radii(s * 0.3f, s * 0.34f);
    std::vector<Vector2> oval = EllipsePoints(centre, radii, 0.0f, 96);
    c.FillPolygon(oval, who.background);
    c.ClipTo(oval);
    // The bust's square starts at (0.14, 0.10) of the sheet and is 0.72 wide, while the oval spans
    // 0.2 to 0.8 across and 0.10 to 0.78 down, so the square's sides stay hidden behind the clip.
    const Vector2 at = centre - Vector2(s * 0.36f, s * 0.34f);
    if (behind) behind(c, at, s * 0.72f);
    DrawBust(c, who, face, at, s * 0.72f, false);
    if (over) over(c, at, s * 0.72f);
    c.ClearClip();
    oval.push_back(oval.front());
    c.Stroke(oval, s * 0.012f, kInk);
}

Picture ParchmentPicture(const Character& who, Parchment kind) {
    const int size = kParchmentSize;
    const float s = float(size);
    Canvas c(size, size, 3);
    const Expression face = kind == Parchment::Intro ? Expression::Portrait
                          : kind == Parchment::Win  ? Expression::OwnHitEasy
                                                    : Expression::OwnMiss;
    // The seed depends on the length of the level's name: "Wilbur" gives 42, 43 and 44 for the
    // three kinds, and another name of six letters gets the same papers.
    DrawPortraitParchment(c, who, face, uint32_t(who.level.size()) * 7u + uint32_t(kind));
    // These repeat the oval in DrawPortraitParchment and must change with it, or the laurel no
    // longer fits round the frame.
    const Vector2 centre(s * 0.5f, s * 0.44f);
    const Vector2 radii(s * 0.3f, s * 0.34f);
    switch (kind) {
        case Parchment::Intro:
            // Two arrows crossed under the frame.
            InkArrow(c, {s * 0.22f, s * 0.9f}, {s * 0.74f, s * 0.8f}, s, false);
            InkArrow(c, {s * 0.78f, s * 0.9f}, {s * 0.26f, s * 0.8f}, s, false);
            break;
        case Parchment::Win:
            Laurel(c, centre, radii.y * 1.12f, s);
            InkArrow(c, {s * 0.3f, s * 0.88f}, {s * 0.7f, s * 0.88f}, s, false);
            break;
        case Parchment::Lose:
            InkArrow(c, {s * 0.28f, s * 0.86f}, {s * 0.72f, s * 0.86f}, s, true);
            break;
    }
    return Finish(c);
}

}  // namespace fw::art
