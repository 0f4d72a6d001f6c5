#include "tools/art/Diagram.h"

#include <cmath>

#include "tools/art/Palette.h"
#include "tools/art/Shapes.h"

namespace fw::art {
namespace {

using palette::kInk;

constexpr float kNockBack = 96.0f;    // the drawn string's nock behind the grip
constexpr float kRestNock = 22.0f;    // the resting string's nock behind the grip
constexpr float kPointAhead = 84.0f;  // the arrow's point ahead of the grip
constexpr float kLimb = 72.0f;        // from the grip to a bow tip
const Color kSkin = Color::Hex(0xE9B992);
const Color kRed = Color::Hex(0xB8443A);

// The bow seen from the side, its back towards the target, turned `tilt` degrees (up is negative).
struct Bow {
    Vector2 grip;
    float tilt;
    Vector2 At(float x, float y) const {
        const Vector2 h = Heading(tilt);
        return grip + Vector2(x * h.x - y * h.y, x * h.y + y * h.x);
    }
};

// `flex`: how far the drawn limbs bend back (0 at rest).
void DrawBow(Canvas& c, const Bow& b, float nockX, float flex, float alpha) {
    const Color wood = WithAlpha(palette::kGrain, alpha), ink = WithAlpha(kInk, alpha), string = WithAlpha(palette::kCream, alpha);
    const float back = 18.0f + 14.0f * flex, reach = kLimb * (1.0f - 0.06f * flex);
    const Vector2 top = b.At(-back, -reach), bottom = b.At(-back, reach), nock = b.At(-nockX, 0);
    std::vector<Vector2> limb = Bezier(top, b.At(14, -kLimb * 0.6f), b.At(14, kLimb * 0.6f), bottom, 28);
    c.Stroke({top, nock, bottom}, 4.0f, ink);
    c.Stroke({top, nock, bottom}, 1.8f, string);
    c.Stroke(limb, 11.0f, ink);
    c.Stroke(limb, 6.5f, wood);
    // The arrow: shaft, point and fletching.
    const Vector2 tail = nock, point = b.At(kPointAhead, 0), d = glm::normalize(point - tail), side(-d.y, d.x);
    c.Stroke({tail, point - d * 8.0f}, 5.5f, ink);
    c.Stroke({tail, point - d * 8.0f}, 2.5f, WithAlpha(palette::kWood, alpha));
    c.FillPolygon({point + d * 6.0f, point - d * 12.0f + side * 7.0f, point - d * 12.0f - side * 7.0f}, ink);
    for (float s : {1.0f, -1.0f}) {
        const std::vector<Vector2> vane = {tail + d * 6.0f, tail + d * 36.0f, tail + d * 14.0f + side * (s * 8.0f), tail + d * 3.0f + side * (s * 8.0f)};
        c.Stroke(Closed(vane), 2.5f, ink);
        c.FillPolygon(vane, WithAlpha(kRed, alpha));
    }
}

// A hand whose first two fingers hook the string at the nock, pulling it back.
void DrawingHand(Canvas& c, const Bow& b) {
    const Vector2 nock = b.At(-kNockBack, 0);
    const Vector2 palm = b.At(-kNockBack - 22.0f, 6.0f);
    const std::vector<Vector2> back = Turned(RoundedBox(palm - Vector2(20, 15), palm + Vector2(20, 15), 12), palm, b.tilt);
    const std::vector<Vector2> fingers[] = {{b.At(-kNockBack - 10.0f, -5.0f), nock + (b.At(4, -5) - b.grip)},
                                            {b.At(-kNockBack - 10.0f, 6.0f), nock + (b.At(4, 6) - b.grip)}};
    const Vector2 wrist0 = b.At(-kNockBack - 38.0f, 4.0f), wrist1 = b.At(-kNockBack - 56.0f, 2.0f);
    c.Stroke({wrist0, wrist1}, 23.0f, kInk);
    for (const auto& f : fingers) c.Stroke(f, 14.0f, kInk);
    c.Stroke(Closed(back), 6.0f, kInk);
    c.Stroke({wrist0, wrist1}, 17.0f, kSkin);
    for (const auto& f : fingers) c.Stroke(f, 8.5f, kSkin);
    c.FillPolygon(back, kSkin);
    // The thumb tucked under.
    c.Stroke({b.At(-kNockBack - 26.0f, 13.0f), b.At(-kNockBack - 13.0f, 19.0f)}, 10.0f, kInk);
    c.Stroke({b.At(-kNockBack - 26.0f, 13.0f), b.At(-kNockBack - 13.0f, 19.0f)}, 5.0f, kSkin);
}

// A thick red arrow along a line, for motions.
void MotionArrow(Canvas& c, const std::vector<Vector2>& line, float width) {
    const Vector2 tip = line.back(), d = glm::normalize(tip - line[line.size() - 2]), side(-d.y, d.x);
    std::vector<Vector2> shaft = line;
    shaft.back() = tip - d * (width * 1.6f);
    const std::vector<Vector2> head = {tip + d * 2.0f, tip - d * (width * 2.2f) + side * (width * 1.5f), tip - d * (width * 2.2f) - side * (width * 1.5f)};
    c.Stroke(shaft, width + 5.0f, kInk);
    c.Stroke(Closed(head), 5.0f, kInk);
    c.Stroke(shaft, width, kRed);
    c.FillPolygon(head, kRed);
}

void Target(Canvas& c, Vector2 centre, float r) {
    const Vector2 foot(centre.x, 236.0f);
    for (float s : {-1.0f, 1.0f}) {
        c.Stroke({foot + Vector2(s * r * 0.7f, 0), centre + Vector2(s * r * 0.2f, r * 0.5f)}, 9.0f, kInk);
        c.Stroke({foot + Vector2(s * r * 0.7f, 0), centre + Vector2(s * r * 0.2f, r * 0.5f)}, 5.0f, palette::kGrain);
    }
    c.FillEllipse(centre, Vector2(r + 3.0f), kInk);
    c.FillEllipse(centre, Vector2(r), palette::kStraw);
    c.FillEllipse(centre, Vector2(r * 0.72f), palette::kCream);
    c.FillEllipse(centre, Vector2(r * 0.48f), palette::kTargetRed);
    c.FillEllipse(centre, Vector2(r * 0.22f), palette::kStraw);
}

}  // namespace

const DiagramLayout& ArrowDrawBackLayout() {
    static const DiagramLayout layout = [] {
        DiagramLayout l;
        l.grip = {206, 120};
        l.tiltDegrees = 22.0f;
        const Bow drawn{l.grip, -l.tiltDegrees}, rest{l.grip, 0.0f};
        l.arrowPoint = drawn.At(kPointAhead, 0);
        l.levelPoint = rest.At(kPointAhead, 0);
        l.target = {436, 64};
        l.targetRadius = 31.0f;
        return l;
    }();
    return layout;
}

Picture ArrowDrawBackDiagram() {
    const DiagramLayout& l = ArrowDrawBackLayout();
    Canvas c(kDiagramWidth, kDiagramHeight, 3);
    c.Blit(Paper(kDiagramWidth, kDiagramHeight, 404u));
    ParchmentBorder(c, 360.0f);
    // Grass along the bottom.
    std::vector<Vector2> ground;
    for (int i = 0; i <= 40; ++i) ground.push_back({28.0f + 456.0f * float(i) / 40.0f, 234.0f + 2.0f * std::sin(float(i) * 1.3f)});
    c.Stroke(ground, 3.0f, WithAlpha(palette::kGrassDark, 0.8f));
    Target(c, l.target, l.targetRadius);
    // Where the drawn arrow will fly: up, then down into the target.
    const std::vector<Vector2> flight = Bezier(l.arrowPoint + (l.arrowPoint - l.grip) * 0.1f, l.arrowPoint + Vector2(56, -40), l.target + Vector2(-70, -36), l.target - Vector2(l.targetRadius * 0.4f, 0), 24);
    for (size_t i = 1; i + 1 < flight.size(); i += 2) c.FillEllipse(flight[i], {2.6f, 2.6f}, kInk);
    // The bow at rest, faint, and drawn, tilted up.
    const Bow rest{l.grip, 0.0f}, drawn{l.grip, -l.tiltDegrees};
    DrawBow(c, rest, kRestNock, 0.0f, 0.28f);
    DrawBow(c, drawn, kNockBack, 1.0f, 1.0f);
    // The bow hand: a fist round the grip, knuckles forward.
    const std::vector<Vector2> fist = Turned(RoundedBox(l.grip + Vector2(-16, -17), l.grip + Vector2(10, 17), 9), l.grip, -l.tiltDegrees);
    c.Stroke(Closed(fist), 6.0f, kInk);
    c.FillPolygon(fist, kSkin);
    for (float y : {-6.0f, 3.0f, 11.0f}) c.Stroke({drawn.At(-1, y), drawn.At(9, y)}, 2.0f, kInk);
    DrawingHand(c, drawn);
    // The finger moves down the screen...
    const Vector2 pull = drawn.At(-kNockBack - 22.0f, 28.0f);
    MotionArrow(c, {pull, pull + Vector2(0, 44)}, 7.0f);
    // ...and the arrow turns up.
    MotionArrow(c, Arc(l.grip, kPointAhead + 58.0f, 2.0f, -l.tiltDegrees + 2.0f, 12), 6.0f);
    return {c.width(), c.height(), c.Resolve()};
}

}  // namespace fw::art
