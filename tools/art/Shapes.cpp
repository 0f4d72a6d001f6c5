/*
 * Builds the outlines as plain lists of points, with no shared state: each function returns its
 * own list. Heading sets the angle convention for all of them: Arc samples it, RoundedBox joins
 * four Arcs, and Turned rotates by the same vector.
 */
#include "tools/art/Shapes.h"

#include <algorithm>
#include <cmath>

namespace fw::art {

Vector2 Heading(float degrees) {
    const float a = degrees * math::kDeg2Rad;
    return Vector2(std::cos(a), std::sin(a));
}

// Gives steps + 1 points: 0 to 90 in 4 steps yields 0, 22.5, 45, 67.5 and 90 degrees. Steps below
// 1 count as 1, which keeps the division defined.
std::vector<Vector2> Arc(Vector2 centre, float radius, float fromDegrees, float toDegrees, int steps) {
    std::vector<Vector2> out;
    steps = std::max(steps, 1);
    for (int i = 0; i <= steps; ++i) {
        const float t = float(i) / float(steps);
        out.push_back(centre + Heading(fromDegrees + (toDegrees - fromDegrees) * t) * radius);
    }
    return out;
}

std::vector<Vector2> RoundedBox(Vector2 low, Vector2 high, float radius, int cornerSteps) {
    // A corner takes at most half the shorter side: a 10 by 4 box allows 2. High must not be less
    // than low on either axis, as clamp needs ordered bounds.
    radius = std::clamp(radius, 0.0f, std::min(high.x - low.x, high.y - low.y) * 0.5f);
    const Vector2 corners[] = {{high.x - radius, low.y + radius},
                               {high.x - radius, high.y - radius},
                               {low.x + radius, high.y - radius},
                               {low.x + radius, low.y + radius}};
    std::vector<Vector2> out;
    // Starts at the top right, from straight up. The straight sides need no points, being the gaps
    // between one arc's end and the next one's start.
    for (int c = 0; c < 4; ++c) {
        const float from = -90.0f + 90.0f * float(c);
        std::vector<Vector2> arc = Arc(corners[c], radius, from, from + 90.0f, cornerSteps);
        out.insert(out.end(), arc.begin(), arc.end());
    }
    return out;
}

std::vector<Vector2> Turned(std::vector<Vector2> points, Vector2 about, float degrees) {
    const Vector2 h = Heading(degrees);
    for (Vector2& p : points) {
        const Vector2 d = p - about;
        // As y grows downwards, a positive angle turns clockwise on the picture: (1, 0) by 90
        // becomes (0, 1).
        p = about + Vector2(d.x * h.x - d.y * h.y, d.x * h.y + d.y * h.x);
    }
    return points;
}

std::vector<Vector2> Moved(std::vector<Vector2> points, Vector2 by) {
    for (Vector2& p : points) p += by;
    return points;
}

std::vector<Vector2> Closed(std::vector<Vector2> points) {
    if (!points.empty()) points.push_back(points.front());
    return points;
}

}  // namespace fw::art
