/*
 * Turns a board's JSON description into a BoardShape, refusing what is malformed or out of bounds,
 * and measures finished shapes. ParseBoardShape reads the colours, sizes and choices, then hands
 * the pieces and details to ParsePieces, which has ParseOutline turn each ellipse, polygon or
 * stroke into one counter-clockwise outline. The helpers pass the part's name down, so that a
 * refusal can say which one is at fault. BoardCentroid and BoardExtent work on the pieces alone,
 * so details neither shift a board's centre nor widen its bounds.
 */
#include "game/BoardShape.h"

#include <algorithm>
#include <cmath>
#include "game/JsonFields.h"
#include "platform/render/MeshBuilder.h"

namespace fw::game {
namespace {

using json::Fail;
using json::Json;
using json::Number;

// Bounds that keep a board a board: metres, points per outline, pieces per file.
constexpr float kMaxCoordinate = 10.0f;
constexpr float kMaxSize = 10.0f;
constexpr size_t kMaxPoints = 64;
constexpr size_t kMaxPieces = 128;

float Coordinate(const Json& j, const std::string& what) { return Number(j, what, -kMaxCoordinate, kMaxCoordinate); }

// A length that must be more than nothing: a radius, a width, a thickness.
float Positive(const Json& j, const std::string& what) {
    const float v = Number(j, what, 0.0f, kMaxSize);
    // The range given to Number starts at 0, so zero itself needs its own refusal.
    if (v <= 0.0f) json::Expected(what, "more than 0", j);
    return v;
}

Vector2 Point(const Json& j, const std::string& what) {
    if (!j.is_array() || j.size() != 2) json::Expected(what, "a point [x, y]", j);
    return {Coordinate(j[0], what + " x"), Coordinate(j[1], what + " y")};
}

std::vector<Vector2> Points(const Json& j, size_t atLeast, size_t atMost, const std::string& what) {
    if (!j.is_array() || j.size() < atLeast || j.size() > atMost) {
        json::Expected(what, "a list of " + std::to_string(atLeast) + " to " + std::to_string(atMost) + " points", j);
    }
    std::vector<Vector2> out;
    for (size_t i = 0; i < j.size(); ++i) out.push_back(Point(j[i], what + " point " + std::to_string(i + 1)));
    return out;
}

Color ParseColor(const Json& j, const std::string& what) {
    const std::string s = json::String(j, what + " colour");
    // With the length and every digit checked here, std::stoul below cannot throw and its result
    // fits in 24 bits: "#FF8000" gives 0xFF8000.
    if (s.size() != 7 || s[0] != '#' || s.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos) {
        json::Expected(what + " colour", "\"#RRGGBB\"", j);
    }
    return Color::Hex(unsigned(std::stoul(s.substr(1), nullptr, 16)));
}

void MakeCounterClockwise(std::vector<Vector2>& outline) {
    if (MeshBuilder::SignedArea(outline) < 0.0f) std::reverse(outline.begin(), outline.end());
}

// The corner count follows the larger radius: 0.25 gives 12 corners, 0.1 would give 4 and is
// raised to 8, and from 0.375 up it stays at 18.
std::vector<Vector2> Ellipse(Vector2 c, float rx, float ry, float angleDegrees) {
    // Enough corners that the edge reads as round at arm's length, few for small parts.
    const int segments = std::clamp(int(std::max(rx, ry) * 48.0f), 8, 18);
    const float a = angleDegrees * math::kDeg2Rad;
    const float ca = std::cos(a), sa = std::sin(a);
    std::vector<Vector2> out;
    for (int i = 0; i < segments; ++i) {
        float t = 2.0f * math::kPi * float(i) / float(segments);
        Vector2 p(std::cos(t) * rx, std::sin(t) * ry);
        // The corner is scaled by the radii first and turned afterwards, so the angle tilts the
        // whole ellipse about its centre.
        out.push_back(c + Vector2(p.x * ca - p.y * sa, p.x * sa + p.y * ca));
    }
    return out;
}

// A Catmull-Rom curve through the points, a few samples per span.
std::vector<Vector2> Smooth(const std::vector<Vector2>& p) {
    // Two points have no bend to round, so a straight stroke keeps just its two ends.
    if (p.size() < 3) return p;
    std::vector<Vector2> out;
    const int steps = 3;
    for (size_t i = 0; i + 1 < p.size(); ++i) {
        // The first and last spans lack a neighbour on one side, so the end point stands in for
        // it.
        Vector2 p0 = p[i == 0 ? 0 : i - 1], p1 = p[i], p2 = p[i + 1], p3 = p[std::min(i + 2, p.size() - 1)];
        for (int s = 0; s < steps; ++s) {
            float t = float(s) / float(steps), t2 = t * t, t3 = t2 * t;
            // At t = 0 this gives p1 exactly, so the curve passes through the points of the file.
            // The last point starts no span and is added after the loop: 4 points make 3 spans of
            // 3 samples and 1 more, 10 in all.
            out.push_back(0.5f * ((2.0f * p1) + (-p0 + p2) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                                  (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * t3));
        }
    }
    out.push_back(p.back());
    return out;
}

// The outline of a thick line: down its left side, round the end, back up its right side.
std::vector<Vector2> Stroke(const std::vector<Vector2>& spine, float w0, float w1, bool round) {
    const std::vector<Vector2> path = Smooth(spine);
    const size_t n = path.size();
    std::vector<float> along(n, 0.0f);
    for (size_t i = 1; i < n; ++i) along[i] = along[i - 1] + glm::length(path[i] - path[i - 1]);
    // The floor keeps the division below from being by zero when all the points coincide.
    const float total = std::max(along.back(), 1e-4f);
    std::vector<Vector2> left, right;
    std::vector<Vector2> dirs(n);
    for (size_t i = 0; i < n; ++i) {
        // The direction at a point runs from its previous to its next neighbour, which splits a
        // corner evenly between both sides; at the ends it uses the one neighbour there is. Where
        // the two coincide there is nothing to normalize, so +x is taken.
        Vector2 d = path[std::min(i + 1, n - 1)] - path[i == 0 ? 0 : i - 1];
        dirs[i] = glm::length(d) > 1e-6f ? glm::normalize(d) : Vector2(1, 0);
        Vector2 side(-dirs[i].y, dirs[i].x);
        // The width changes with the distance covered, not with the point's index, so unevenly
        // spaced points still taper evenly. From 0.2 to 0.1, the halfway point is 0.15 wide and w
        // is 0.075.
        float w = 0.5f * math::LerpUnclamped(w0, w1, along[i] / total);
        left.push_back(path[i] + side * w);
        right.push_back(path[i] - side * w);
    }
    std::vector<Vector2> out(left.begin(), left.end());
    auto cap = [&](const Vector2& centre, const Vector2& dir, float w) {
        if (!round) return;
        Vector2 side(-dir.y, dir.x);
        // Only the corners at 45, 90 and 135 degrees are added, since those at 0 and 180 are
        // already the ends of the two sides.
        for (int k = 1; k < 4; ++k) {
            float t = math::kPi * float(k) / 4.0f;
            out.push_back(centre + side * (std::cos(t) * w) + dir * (std::sin(t) * w));
        }
    };
    cap(path.back(), dirs.back(), 0.5f * w1);
    out.insert(out.end(), right.rbegin(), right.rend());
    // With the direction reversed, the cap starts from the right side, where the outline has just
    // arrived, and swings round to the first left point.
    cap(path.front(), -dirs.front(), 0.5f * w0);
    return out;
}

std::vector<Vector2> ParseOutline(const Json& j, const std::string& what) {
    std::vector<Vector2> outline;
    // The first of ellipse, poly and stroke that is present decides the shape, and the others are
    // then ignored.
    if (const Json* e = json::Member(j, "ellipse")) {
        if (!e->is_array() || e->size() != 4) json::Expected(what + " ellipse", "[cx, cy, rx, ry]", *e);
        const float rx = Positive((*e)[2], what + " rx"), ry = Positive((*e)[3], what + " ry");
        const Vector2 centre(Coordinate((*e)[0], what + " cx"), Coordinate((*e)[1], what + " cy"));
        const Json* angle = json::Member(j, "angle");
        outline = Ellipse(centre, rx, ry, angle ? Number(*angle, what + " angle", -360.0f, 360.0f) : 0.0f);
    } else if (const Json* poly = json::Member(j, "poly")) {
        outline = Points(*poly, 3, kMaxPoints, what + " poly");
    } else if (const Json* stroke = json::Member(j, "stroke")) {
        // The limit counts the points in the file. The outline grows beyond it: 32 points become
        // 94 in Smooth, and two sides with round caps make 194.
        std::vector<Vector2> spine = Points(*stroke, 2, kMaxPoints / 2, what + " stroke");
        const Json* w = json::Member(j, "width");
        if (!w) Fail(what + ": a stroke needs a width");
        float w0, w1;
        if (w->is_array()) {
            if (w->size() != 2) json::Expected(what + " width", "one number or [start, end]", *w);
            w0 = Positive((*w)[0], what + " width");
            w1 = Positive((*w)[1], what + " width");
        } else {
            w0 = w1 = Positive(*w, what + " width");
        }
        outline = Stroke(spine, w0, w1, json::OptionalBool(j, "round", true, what));
    } else {
        Fail(what + " needs an \"ellipse\", a \"poly\" or a \"stroke\"");
    }
    // This comes before the winding is set, because an outline without area, such as three points
    // on one line, has no direction to go round.
    if (std::abs(MeshBuilder::SignedArea(outline)) < 1e-6f) Fail(what + " has no area");
    // Stroke goes out along the left side and back along the right, which is clockwise for a
    // straight line, so such outlines are reversed here.
    MakeCounterClockwise(outline);
    return outline;
}

// list names the list ("pieces"), item one of its entries ("piece").
std::vector<BoardPiece> ParsePieces(const Json& list, const Color& paint, const char* listName, const char* item) {
    // An empty list passes here; ParseBoardShape refuses it for the pieces but allows it for the
    // details.
    if (!list.is_array() || list.size() > kMaxPieces) {
        json::Expected(listName, "a list of at most " + std::to_string(kMaxPieces) + " " + listName, list);
    }
    std::vector<BoardPiece> out;
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string name = std::string(item) + " " + std::to_string(i + 1);
        const Json& j = json::Object(list[i], name);
        const Json* color = json::Member(j, "color");
        out.push_back({ParseOutline(j, name), color ? ParseColor(*color, name) : paint});
    }
    return out;
}

}  // namespace

std::optional<BoardShape> ParseBoardShape(std::string_view text, std::string& error, std::string_view source) {
    return json::ReadObject<BoardShape>(text, source, error, [](const Json& j) {
        BoardShape s;
        s.name = json::OptionalString(j, "name", std::string());
        const Json* paint = json::Member(j, "paint");
        if (!paint) Fail("missing \"paint\"");
        // The paint is read before the pieces because it is the colour of any piece or detail that
        // names none.
        s.paint = ParseColor(*paint, "the paint");
        if (const Json* back = json::Member(j, "back")) s.back = ParseColor(*back, "the back");
        if (const Json* edge = json::Member(j, "edge")) s.edge = ParseColor(*edge, "the edge");
        if (const Json* t = json::Member(j, "thickness")) s.thickness = Positive(*t, "thickness");
        if (const Json* b = json::Member(j, "bevel")) s.bevel = Number(*b, "bevel", 0.0f, kMaxSize);
        // Checked once both values are settled, so a bevel given alone is measured against the
        // default thickness. A thickness of 0.04 needs a bevel below 0.02.
        if (s.bevel >= 0.5f * s.thickness) Fail("bevel must be less than half the thickness");
        if (const Json* h = json::Member(j, "postHeight")) s.postHeight = Number(*h, "postHeight", 0.0f, kMaxSize);
        const std::string stand = json::OptionalString(j, "stand", "post");
        if (stand == "post") {
            s.stand = BoardStand::Post;
        } else if (stand == "raft") {
            s.stand = BoardStand::Raft;
        } else if (stand == "none") {
            s.stand = BoardStand::None;
        } else {
            Fail("stand must be \"post\", \"raft\" or \"none\", not \"" + stand + "\"");
        }
        const std::string size = json::OptionalString(j, "size", "medium");
        if (size == "small") {
            s.size = BoardSize::Small;
        } else if (size == "medium") {
            s.size = BoardSize::Medium;
        } else if (size == "large") {
            s.size = BoardSize::Large;
        } else {
            Fail("size must be \"small\", \"medium\" or \"large\", not \"" + size + "\"");
        }
        const Json* pieces = json::Member(j, "pieces");
        if (!pieces) Fail("missing \"pieces\"");
        s.pieces = ParsePieces(*pieces, s.paint, "pieces", "piece");
        if (s.pieces.empty()) Fail("a board needs at least one piece");
        if (const Json* details = json::Member(j, "details")) s.details = ParsePieces(*details, s.paint, "details", "detail");
        // ParsePieces limits each list separately, so without this check the two could reach 256
        // together.
        if (s.pieces.size() + s.details.size() > kMaxPieces) {
            Fail("a board has at most " + std::to_string(kMaxPieces) + " pieces and details together");
        }
        if (const Json* e = json::Member(j, "eye")) {
            if (!e->is_array() || e->size() != 3) json::Expected("the eye", "[x, y, radius]", *e);
            s.eye = {Coordinate((*e)[0], "the eye x"), Coordinate((*e)[1], "the eye y")};
            // Unlike an ellipse's radii, the eye's radius may be 0.
            s.eyeRadius = Number((*e)[2], "the eye radius", 0.0f, kMaxSize);
        }
        return s;
    });
}

// Sums the cross product of each edge over all the pieces, which is twice their area, and weights
// the edge's end points by it. For a unit square with a corner at the origin, area is 2 and cx is
// 3, so x is 3 / (3 * 2) = 0.5. The pieces must all wind the same way, as ParseOutline leaves
// them, or their areas would cancel; where pieces overlap, the shared part counts twice.
Vector2 BoardCentroid(const BoardShape& shape) {
    double area = 0, cx = 0, cy = 0;
    for (const BoardPiece& piece : shape.pieces) {
        const auto& p = piece.outline;
        for (size_t i = 0; i < p.size(); ++i) {
            const Vector2 &a = p[i], &b = p[(i + 1) % p.size()];
            double cross = double(a.x) * b.y - double(b.x) * a.y;
            area += cross;
            cx += (a.x + b.x) * cross;
            cy += (a.y + b.y) * cross;
        }
    }
    // Without pieces, or with next to no area, the division would blow up, so the board's origin
    // is returned.
    if (std::abs(area) < 1e-9) return {0, 0};
    return {float(cx / (3.0 * area)), float(cy / (3.0 * area))};
}

void BoardExtent(const BoardShape& shape, Vector2& min, Vector2& max) {
    // The bounds start inside out so that the first point sets both. A shape without pieces leaves
    // them that way, with min above max.
    min = Vector2(1e9f);
    max = Vector2(-1e9f);
    for (const BoardPiece& piece : shape.pieces) {
        for (const Vector2& p : piece.outline) {
            min = glm::min(min, p);
            max = glm::max(max, p);
        }
    }
}

}  // namespace fw::game
