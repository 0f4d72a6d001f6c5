#pragma once
// Point lists for the painter: arcs, rounded boxes, and lists turned, moved or closed. Angles are in
// degrees as the picture is seen: 0 to the right, 90 straight down (y grows downwards).

#include <vector>

#include "platform/Math.h"

namespace fw::art {

// Maps a unit square (x right, y down) to pixels: a bust's, say.
struct Frame {
    Vector2 at;   // the square's top-left corner
    float size;   // its side
    Vector2 operator()(float x, float y) const { return at + Vector2(x, y) * size; }
    float operator()(float d) const { return d * size; }
};

// Points on a circle from one angle to another (either way round), both ends included.
std::vector<Vector2> Arc(Vector2 centre, float radius, float fromDegrees, float toDegrees, int steps = 32);
// A box with rounded corners, going round clockwise on the picture.
std::vector<Vector2> RoundedBox(Vector2 low, Vector2 high, float radius, int cornerSteps = 8);
std::vector<Vector2> Turned(std::vector<Vector2> points, Vector2 about, float degrees);
std::vector<Vector2> Moved(std::vector<Vector2> points, Vector2 by);
// The list with its first point again at the end, to stroke an outline all round.
std::vector<Vector2> Closed(std::vector<Vector2> points);
// The unit vector at an angle.
Vector2 Heading(float degrees);

}  // namespace fw::art
