#include "tools/art/GroupShot.h"

#include <cmath>

#include "tools/art/Landscape.h"
#include "tools/art/Palette.h"
#include "tools/art/Shapes.h"

namespace fw::art {
namespace {

// A string of pennants sagging across the top, in the five opponents' colours.
void Bunting(Canvas& c) {
    const float w = float(c.width());
    const Vector2 from(-10.0f, 18.0f), to(w + 10.0f, 22.0f);
    auto along = [&](float t) { return from + (to - from) * t + Vector2(0.0f, 46.0f * std::sin(t * math::kPi)); };
    std::vector<Vector2> line;
    for (int i = 0; i <= 48; ++i) line.push_back(along(float(i) / 48.0f));
    c.Stroke(line, 2.5f, Scaled(palette::kInk, 1.3f));
    const int flags = 17;
    for (int i = 0; i < flags; ++i) {
        const float t0 = (float(i) + 0.15f) / float(flags), t1 = (float(i) + 0.85f) / float(flags);
        const Vector2 a = along(t0), b = along(t1), mid = (a + b) * 0.5f;
        const Vector2 down = glm::normalize(Vector2(-(b - a).y, (b - a).x)) * 34.0f;
        const Color col = Opponents()[size_t(i % 5)].tunic;
        c.FillPolygon({a, b, mid + down}, col);
        c.FillPolygon({a, mid, mid + down}, Scaled(col, 0.86f));
    }
}

}  // namespace

const std::array<GroupPlace, 5>& GroupPlaces() {
    static const std::array<GroupPlace, 5> places = {{
        {1, {185.0f, 36.0f}, 290.0f, Expression::Portrait},    // Bjorn, back left
        {4, {549.0f, 30.0f}, 290.0f, Expression::Portrait},    // Leonard, back right
        {0, {-15.0f, 182.0f}, 330.0f, Expression::OwnHitEasy}, // Wilbur, front left
        {3, {347.0f, 182.0f}, 330.0f, Expression::Portrait},   // Albert, front middle
        {2, {709.0f, 186.0f}, 330.0f, Expression::Gloat},      // Fitzroy, front right
    }};
    return places;
}

Picture GroupShot() {
    Canvas c(kGroupShotWidth, kGroupShotHeight, 3);
    LandscapeLook look = DayLook();
    look.sun = {0.5f, 0.08f};
    PaintLandscape(c, look);
    Bunting(c);
    for (const GroupPlace& p : GroupPlaces()) {
        const Character& who = Opponents()[size_t(p.opponent)];
        // The body goes on below the bust's shoulders, behind whoever stands in front.
        const float s = p.size, cx = p.at.x + s * 0.5f;
        const float half = s * (0.40f + 0.1f * (who.faceWidth - 1.0f));
        const float top = p.at.y + s * 1.06f, bottom = float(c.height()) + 2.0f;
        c.FillPolygon({{cx - half, top}, {cx + half, top}, {cx + half * 1.05f, bottom}, {cx - half * 1.05f, bottom}}, Scaled(who.tunic, 0.86f));
        // The chest between the arms, a shade lighter.
        c.FillPolygon({{cx - half * 0.99f, top - 1.0f}, {cx + half * 0.99f, top - 1.0f}, {cx + half * 0.74f, bottom}, {cx - half * 0.74f, bottom}},
                      who.tunic);
        DrawBust(c, who, p.face, p.at, s, false);
    }
    return {c.width(), c.height(), c.Resolve(true)};
}

}  // namespace fw::art
