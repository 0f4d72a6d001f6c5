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

Vector2 Point(const Json& j) {
    if (!j.is_array() || j.size() != 2) Fail("a point must be [x, y]");
    return {Number(j[0], "x"), Number(j[1], "y")};
}

std::vector<Vector2> Points(const Json& j, size_t atLeast, const char* what) {
    if (!j.is_array() || j.size() < atLeast) Fail(std::string(what) + " needs at least " + std::to_string(atLeast) + " points");
    std::vector<Vector2> out;
    for (const Json& p : j) out.push_back(Point(p));
    return out;
}

Color ParseColor(const Json& j) {
    if (!j.is_string()) Fail("a colour must be a string \"#RRGGBB\"");
    const std::string s = j.get<std::string>();
    if (s.size() != 7 || s[0] != '#' || s.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos) {
        Fail("bad colour \"" + s + "\" (expected #RRGGBB)");
    }
    return Color::Hex(unsigned(std::stoul(s.substr(1), nullptr, 16)));
}

void MakeCounterClockwise(std::vector<Vector2>& outline) {
    if (MeshBuilder::SignedArea(outline) < 0.0f) std::reverse(outline.begin(), outline.end());
}

std::vector<Vector2> Ellipse(Vector2 c, float rx, float ry, float angleDegrees) {
    // Enough corners that the edge reads as round at arm's length, few for small parts.
    const int segments = std::clamp(int(std::max(rx, ry) * 48.0f), 8, 18);
    const float a = angleDegrees * math::kDeg2Rad;
    const float ca = std::cos(a), sa = std::sin(a);
    std::vector<Vector2> out;
    for (int i = 0; i < segments; ++i) {
        float t = 2.0f * math::kPi * float(i) / float(segments);
        Vector2 p(std::cos(t) * rx, std::sin(t) * ry);
        out.push_back(c + Vector2(p.x * ca - p.y * sa, p.x * sa + p.y * ca));
    }
    return out;
}

// A Catmull-Rom curve through the points, a few samples per span.
std::vector<Vector2> Smooth(const std::vector<Vector2>& p) {
    if (p.size() < 3) return p;
    std::vector<Vector2> out;
    const int steps = 3;
    for (size_t i = 0; i + 1 < p.size(); ++i) {
        Vector2 p0 = p[i == 0 ? 0 : i - 1], p1 = p[i], p2 = p[i + 1], p3 = p[std::min(i + 2, p.size() - 1)];
        for (int s = 0; s < steps; ++s) {
            float t = float(s) / float(steps), t2 = t * t, t3 = t2 * t;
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
    const float total = std::max(along.back(), 1e-4f);
    std::vector<Vector2> left, right;
    std::vector<Vector2> dirs(n);
    for (size_t i = 0; i < n; ++i) {
        Vector2 d = path[std::min(i + 1, n - 1)] - path[i == 0 ? 0 : i - 1];
        dirs[i] = glm::length(d) > 1e-6f ? glm::normalize(d) : Vector2(1, 0);
        Vector2 side(-dirs[i].y, dirs[i].x);
        float w = 0.5f * math::LerpUnclamped(w0, w1, along[i] / total);
        left.push_back(path[i] + side * w);
        right.push_back(path[i] - side * w);
    }
    std::vector<Vector2> out(left.begin(), left.end());
    auto cap = [&](const Vector2& centre, const Vector2& dir, float w) {
        if (!round) return;
        Vector2 side(-dir.y, dir.x);
        for (int k = 1; k < 4; ++k) {
            float t = math::kPi * float(k) / 4.0f;
            out.push_back(centre + side * (std::cos(t) * w) + dir * (std::sin(t) * w));
        }
    };
    cap(path.back(), dirs.back(), 0.5f * w1);
    out.insert(out.end(), right.rbegin(), right.rend());
    cap(path.front(), -dirs.front(), 0.5f * w0);
    return out;
}

std::vector<Vector2> ParseOutline(const Json& j) {
    std::vector<Vector2> outline;
    if (j.contains("ellipse")) {
        const Json& e = j["ellipse"];
        if (!e.is_array() || e.size() != 4) Fail("an ellipse must be [cx, cy, rx, ry]");
        float rx = Number(e[2], "rx"), ry = Number(e[3], "ry");
        if (rx <= 0.0f || ry <= 0.0f) Fail("an ellipse needs positive radii");
        outline = Ellipse({Number(e[0], "cx"), Number(e[1], "cy")}, rx, ry, j.contains("angle") ? Number(j["angle"], "angle") : 0.0f);
    } else if (j.contains("poly")) {
        outline = Points(j["poly"], 3, "a poly");
    } else if (j.contains("stroke")) {
        std::vector<Vector2> spine = Points(j["stroke"], 2, "a stroke");
        if (!j.contains("width")) Fail("a stroke needs a width");
        const Json& w = j["width"];
        float w0, w1;
        if (w.is_array()) {
            if (w.size() != 2) Fail("a stroke's width is one number or [start, end]");
            w0 = Number(w[0], "width");
            w1 = Number(w[1], "width");
        } else {
            w0 = w1 = Number(w, "width");
        }
        if (w0 <= 0.0f || w1 <= 0.0f) Fail("a stroke needs a positive width");
        outline = Stroke(spine, w0, w1, j.value("round", true));
    } else {
        Fail("a piece needs an \"ellipse\", a \"poly\" or a \"stroke\"");
    }
    if (std::abs(MeshBuilder::SignedArea(outline)) < 1e-6f) Fail("a piece has no area");
    MakeCounterClockwise(outline);
    return outline;
}

std::vector<BoardPiece> ParsePieces(const Json& list, const Color& paint, const char* what) {
    if (!list.is_array()) Fail(std::string(what) + " must be a list");
    std::vector<BoardPiece> out;
    for (const Json& j : list) {
        if (!j.is_object()) Fail(std::string("each of ") + what + " must be an object");
        out.push_back({ParseOutline(j), j.contains("color") ? ParseColor(j["color"]) : paint});
    }
    return out;
}

}  // namespace

std::optional<BoardShape> ParseBoardShape(std::string_view text, std::string& error) {
    return json::ReadObject<BoardShape>(text, error, [](const Json& j) {
        BoardShape s;
        s.name = j.value("name", std::string());
        if (!j.contains("paint")) Fail("missing \"paint\"");
        s.paint = ParseColor(j["paint"]);
        if (j.contains("back")) s.back = ParseColor(j["back"]);
        if (j.contains("edge")) s.edge = ParseColor(j["edge"]);
        if (j.contains("thickness")) s.thickness = Number(j["thickness"], "thickness");
        if (j.contains("bevel")) s.bevel = Number(j["bevel"], "bevel");
        if (s.thickness <= 0.0f || s.bevel < 0.0f) Fail("thickness must be positive and bevel not negative");
        if (j.contains("postHeight")) s.postHeight = Number(j["postHeight"], "postHeight");
        const std::string stand = j.value("stand", std::string("post"));
        if (stand == "post") {
            s.stand = BoardStand::Post;
        } else if (stand == "raft") {
            s.stand = BoardStand::Raft;
        } else if (stand == "none") {
            s.stand = BoardStand::None;
        } else {
            Fail("stand must be \"post\", \"raft\" or \"none\", not \"" + stand + "\"");
        }
        const std::string size = j.value("size", std::string("medium"));
        if (size == "small") {
            s.size = BoardSize::Small;
        } else if (size == "medium") {
            s.size = BoardSize::Medium;
        } else if (size == "large") {
            s.size = BoardSize::Large;
        } else {
            Fail("size must be \"small\", \"medium\" or \"large\", not \"" + size + "\"");
        }
        if (!j.contains("pieces")) Fail("missing \"pieces\"");
        s.pieces = ParsePieces(j["pieces"], s.paint, "pieces");
        if (s.pieces.empty()) Fail("a board needs at least one piece");
        if (j.contains("details")) s.details = ParsePieces(j["details"], s.paint, "details");
        if (j.contains("eye")) {
            const Json& e = j["eye"];
            if (!e.is_array() || e.size() != 3) Fail("the eye must be [x, y, radius]");
            s.eye = {Number(e[0], "eye x"), Number(e[1], "eye y")};
            s.eyeRadius = Number(e[2], "eye radius");
        }
        return s;
    });
}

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
    if (std::abs(area) < 1e-9) return {0, 0};
    return {float(cx / (3.0 * area)), float(cy / (3.0 * area))};
}

void BoardExtent(const BoardShape& shape, Vector2& min, Vector2& max) {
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
