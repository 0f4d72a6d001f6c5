/*
 * Paints three portraits on parchment and lists them for the credits. Each picture function takes
 * its character from a looks function, has DrawPortraitParchment paint the sheet and the person,
 * and then lays the props over it in fixed canvas pixels. Additions to the person are passed in as
 * callbacks and drawn in fractions of the portrait's size. Props are built from outlines that
 * Inked paints as one object, so the order of parts and calls decides what covers what.
 */
#include "tools/art/Credits.h"

#include <cmath>

#include "tools/art/Palette.h"
#include "tools/art/Shapes.h"

namespace fw::art {
namespace {

using palette::kInk;

// A piece of a prop: its outline and its paint.
struct Part {
    std::vector<Vector2> shape;
    Color colour;
};

// The parts painted as one object with one ink outline round the whole.
void Inked(Canvas& c, const std::vector<Part>& parts, float outline = 3.0f) {
    // All the ink goes down before any fill, so lines between touching parts vanish and only the
    // outer rim stays. Half of each stroke lies inside its shape and is painted over, hence the
    // doubled width: 3 gives a stroke of 6 with 3 showing.
    for (const Part& p : parts) c.Stroke(Closed(p.shape), outline * 2.0f, kInk);
    // Later parts cover earlier ones, so the list runs from back to front.
    for (const Part& p : parts) c.FillPolygon(p.shape, p.colour);
}

// A thick line as a shape: a band from a to b, `width` wide.
std::vector<Vector2> Band(Vector2 a, Vector2 b, float width) {
    // The ends must differ, since a zero vector has no direction to normalise. From (0, 0) to (10,
    // 0) at width 4 the corners lie at y = 2 and y = -2.
    const Vector2 d = glm::normalize(b - a), side = Vector2(-d.y, d.x) * (width * 0.5f);
    return {a + side, b + side, b - side, a - side};
}

// A stroke along a curve as a shape, tapering from `from` to `to` wide.
std::vector<Vector2> Tapered(const std::vector<Vector2>& line, float from, float to) {
    std::vector<Vector2> left, right;
    for (size_t i = 0; i < line.size(); ++i) {
        // The direction at a point runs from its neighbour before to its neighbour after, which
        // smooths the sides on a curve; the end points use their single neighbour. Neighbours must
        // not coincide.
        const Vector2 d = glm::normalize(line[std::min(i + 1, line.size() - 1)] - line[i > 0 ? i - 1 : 0]);
        // At least two points are needed, or this divides by zero. From 10 to 16 wide over two
        // points gives half widths of 5 and 8.
        const float t = float(i) / float(line.size() - 1), w = (from + (to - from) * t) * 0.5f;
        left.push_back(line[i] + Vector2(-d.y, d.x) * w);
        right.push_back(line[i] - Vector2(-d.y, d.x) * w);
    }
    // The right side is added backwards, so the outline runs up one side and down the other
    // without crossing itself.
    left.insert(left.end(), right.rbegin(), right.rend());
    return left;
}

const Color kSteel = Color::Hex(0xB9BEC2);
const Color kDarkWood = Color::Hex(0x6A4430);

Character Rudlo() {
    Character r;
    r.level = "Rudlo";
    r.background = Color::Hex(0xD6E2C4);
    r.skin = Color::Hex(0xE8B894);
    r.hair = Color::Hex(0x5A3A22);
    r.hairStyle = Hair::Tousled;
    r.tunic = Color::Hex(0x9A6A4A);
    r.eyes = Color::Hex(0x4A6A4A);
    r.faceWidth = 1.05f;
    r.fullBeard = true;
    r.beard = Color::Hex(0x6A4428);
    return r;
}

Character Vemko() {
    Character v;
    v.level = "Vemko";
    v.background = Color::Hex(0xF0D9C6);
    v.skin = Color::Hex(0xF0C4A0);
    v.hair = Color::Hex(0x3A2630);
    v.hairStyle = Hair::Neat;
    v.tunic = Color::Hex(0x3E7A78);
    v.eyes = Color::Hex(0x6A4A2A);
    // VemkoPicture also reads this width to place the hair and the dab on the cheek.
    v.faceWidth = 0.92f;
    return v;
}

Character Kesti() {
    Character k;
    k.level = "Kesti";
    k.background = Color::Hex(0xD2DDE8);
    k.skin = Color::Hex(0xE2B08A);
    k.hair = Color::Hex(0x2A1E18);
    k.hairStyle = Hair::Hooded;
    // The same colour as the tunic, so hood and tunic read as one garment; change both together.
    k.hood = Color::Hex(0x4E6A5E);
    k.tunic = Color::Hex(0x4E6A5E);
    k.beard = Color::Hex(0x2A1E18);  // the brows under a hood take this colour
    k.eyes = Color::Hex(0x3A5A7A);
    k.spectacles = true;
    return k;
}

// The local static is built on the first call and lives as long as the program, so CreditsPortrait
// can keep a reference to it.
const Character& RudloLooks() {
    static const Character c = Rudlo();
    return c;
}
const Character& VemkoLooks() {
    static const Character c = Vemko();
    return c;
}
const Character& KestiLooks() {
    static const Character c = Kesti();
    return c;
}

// A carved deer on a little plank, facing right, its feet on `foot`.
void WoodenDeer(Canvas& c, Vector2 foot) {
    const Color wood = palette::kWood, dark = palette::kGrain;
    // Offsets are from the foot point, and negative y is up: with the foot at (112, 462), the
    // antler tip at (20, -150) lands on (132, 312).
    auto p = [&](float x, float y) { return foot + Vector2(x, y); };
    // Plank first, then legs, body, neck and head. The legs run up to -50 while the body's lowest
    // point is at -40, so the body hides their tops.
    std::vector<Part> parts = {
        {RoundedBox(p(-58, -8), p(58, 4), 3), dark},
        {Band(p(-34, -6), p(-30, -50), 11), wood},
        {Band(p(-20, -6), p(-22, -50), 11), wood},
        {Band(p(22, -6), p(18, -50), 11), wood},
        {Band(p(34, -6), p(32, -50), 11), wood},
        {EllipsePoints(p(0, -62), {46, 22}, 0.0f, 40), wood},
        {Band(p(28, -62), p(40, -104), 22), wood},
        {EllipsePoints(p(50, -108), {20, 12}, 15.0f, 32), wood},
        {EllipsePoints(p(32, -120), {9, 5}, -40.0f, 16), wood},
        {EllipsePoints(p(-44, -70), {8, 5}, -30.0f, 16), wood},
    };
    const std::vector<Vector2> antlers[] = {{p(38, -116), p(30, -140), p(20, -150)}, {p(31, -136), p(40, -150)},
                                            {p(44, -116), p(52, -140), p(64, -148)}, {p(50, -134), p(44, -150)}};
    // The antlers' ink goes under the body and their wood on top after it, so no line cuts them
    // off from the head. Widths of 12 and 6 leave 3 of ink on each side, the same rim Inked gives.
    for (const auto& a : antlers) c.Stroke(a, 12.0f, kInk);
    Inked(c, parts);
    for (const auto& a : antlers) c.Stroke(a, 6.0f, dark);
    // Grain and the carver's cuts.
    c.Stroke(Bezier(p(-36, -66), p(-10, -72), p(14, -70), p(36, -60), 10), 2.0f, dark);
    c.Stroke(Bezier(p(-30, -56), p(-8, -52), p(14, -54), p(32, -52), 10), 1.6f, dark);
    c.FillEllipse(p(54, -111), {3, 3}, kInk);
}

// A curl of wood shaving.
void Shaving(Canvas& c, Vector2 at, float size, float turn) {
    std::vector<Vector2> curl;
    for (int i = 0; i <= 24; ++i) {
        const float t = float(i) / 24.0f;
        // One and a half turns inwards, the radius shrinking to 0.3 of its start: a size of 12
        // ends at 3.6.
        curl.push_back(at + Heading(turn + 540.0f * t) * (size * (1.0f - 0.7f * t)));
    }
    c.Stroke(curl, 6.5f, kInk);
    c.Stroke(curl, 3.5f, Color::Hex(0xE8C898));
}

Picture RudloPicture() {
    Canvas c(kParchmentSize, kParchmentSize, 3);
    const Character& who = RudloLooks();
    DrawPortraitParchment(c, who, Expression::Portrait, 101u, {}, [&](Canvas& k, Vector2 at, float size) {
        // Placing everything through u ties the apron to the portrait's position and size rather
        // than to canvas pixels.
        const Frame u{at, size};
        // A leather apron over the tunic.
        const Color leather = Color::Hex(0x7A5636);
        k.FillPolygon({u(0.36f, 0.84f), u(0.64f, 0.84f), u(0.7f, 1.05f), u(0.3f, 1.05f)}, leather);
        k.Stroke({u(0.36f, 0.845f), u(0.25f, 0.78f)}, u(0.025f), Scaled(leather, 0.8f));
        k.Stroke({u(0.64f, 0.845f), u(0.75f, 0.78f)}, u(0.025f), Scaled(leather, 0.8f));
    });
    WoodenDeer(c, {112, 462});
    const Vector2 butt(356, 462), tip(470, 372);
    const Vector2 d = glm::normalize(tip - butt);
    // The knife is about 145 long and points up to the right, at about -38 degrees because y runs
    // downwards.
    const float length = glm::length(tip - butt), angle = std::atan2(d.y, d.x) * math::kRad2Deg;
    const Vector2 side(-d.y, d.x), guard = butt + d * (length * 0.42f);
    // The handle is built level at the origin, moved to the butt and only then turned about it;
    // turning first would swing it round the wrong point. It ends at 0.44 of the length and the
    // blade starts at 0.42, so the blade covers the joint.
    Inked(c, {{Turned(Moved(RoundedBox({0, -10}, {length * 0.44f, 10}, 9), butt), butt, angle), kDarkWood},
              {{guard + side * 10.0f, tip + side * 1.5f, tip, guard - side * 8.0f + d * 10.0f, guard - side * 10.0f}, kSteel}});
    c.Stroke({guard + side * 4.0f + d * 8.0f, tip - d * 14.0f + side * 1.0f}, 2.0f, Color::Hex(0xE6EAEC));
    // Both rivets lie within the handle, which ends at 0.44.
    for (float t : {0.12f, 0.3f}) c.FillEllipse(butt + d * (length * t), {3, 3}, Color::Hex(0xD8C080));
    Shaving(c, {196, 452}, 12.0f, 20.0f);
    Shaving(c, {330, 466}, 9.0f, 200.0f);
    return {c.width(), c.height(), c.Resolve()};
}

Picture VemkoPicture() {
    Canvas c(kParchmentSize, kParchmentSize, 3);
    const Character& who = VemkoLooks();
    // Half the face's width as a fraction of the portrait: 0.21 * 0.92 is about 0.193. Hair and
    // cheek paint follow it, so they stay in place if faceWidth changes.
    const float hw = 0.21f * who.faceWidth;
    DrawPortraitParchment(
        c, who, Expression::Portrait, 202u,
        [&](Canvas& k, Vector2 at, float size) {
            // Long hair falling to the shoulders behind the head.
            const Frame u{at, size};
            // The box is made relative to the portrait's corner and moved back by it. It reaches
            // 0.07 past the face on both sides, about 0.263 from the middle.
            k.FillPolygon(Moved(RoundedBox(u(0.5f - hw - 0.07f, 0.24f) - at, u(0.5f + hw + 0.07f, 0.9f) - at, u(0.16f)), at), who.hair);
        },
        [&](Canvas& k, Vector2 at, float size) {
            const Frame u{at, size};
            // A painter's beret, and a dab of blue paint on the cheek.
            const Color beret = Color::Hex(0xB8443A);
            k.FillEllipse(u(0.47f, 0.2f), {u(0.27f), u(0.085f)}, beret, -8.0f);
            k.FillEllipse(u(0.49f, 0.17f), {u(0.2f), u(0.07f)}, Scaled(beret, 1.1f), -8.0f);
            k.Stroke({u(0.46f, 0.12f), u(0.47f, 0.09f)}, u(0.02f), Scaled(beret, 0.8f));
            k.FillEllipse(u(0.5f - hw * 0.7f, 0.6f), {u(0.018f), u(0.012f)}, Color::Hex(0x4F7FB0, 0.9f), 20.0f);
        });
    // A brush with red on its tip, pointing up at the frame.
    const Vector2 end(52, 474), ferrule(168, 392), tip(206, 362);
    const Vector2 d = glm::normalize(ferrule - end), side(-d.y, d.x);
    // Each part overlaps the one before, the metal band by 6 pixels and the bristles by 2, so no
    // gap shows at the joints.
    Inked(c, {{Tapered({end, ferrule}, 10.0f, 16.0f), Color::Hex(0xC8453A)},
              {Band(ferrule - d * 6.0f, ferrule + d * 20.0f, 18.0f), kSteel},
              {Tapered(Bezier(ferrule + d * 18.0f, ferrule + d * 30.0f + side * 2.0f, tip - d * 6.0f, tip, 8), 18.0f, 2.0f), Color::Hex(0x8A6A4A)}});
    // The wet end of the bristles, in the same colour as the dab on the cheek.
    c.FillPolygon(Tapered(Bezier(tip - d * 16.0f, tip - d * 12.0f + side, tip - d * 4.0f, tip, 6), 12.0f, 1.5f), Color::Hex(0x4F7FB0));
    c.Stroke({ferrule - d * 2.0f, ferrule + d * 14.0f}, 2.0f, Color::Hex(0xE6EAEC));
    // A bow, strung, lying across the corner.
    const Vector2 top(468, 346), bottom(350, 464);
    // The string runs down to the left, so out points down to the right, into the picture's
    // corner, and the bow bulges that way.
    const Vector2 along = glm::normalize(bottom - top), out(along.y, -along.x);
    const Vector2 mid = (top + bottom) * 0.5f + out * 40.0f;
    // Control points 48 out make the curve bulge by three quarters of that, 36 at its middle.
    std::vector<Vector2> limb = Bezier(top, top + along * 26.0f + out * 48.0f, bottom - along * 26.0f + out * 48.0f, bottom, 24);
    // The string goes down before the limb, so the limb's ends and the nocks cover its ends.
    c.Stroke({top + out * 2.0f, bottom + out * 2.0f}, 5.5f, kInk);
    c.Stroke({top + out * 2.0f, bottom + out * 2.0f}, 2.5f, palette::kCream);
    Inked(c, {{Tapered(limb, 9.0f, 9.0f), palette::kWood}});
    for (const Vector2& nock : {top, bottom}) c.FillEllipse(nock, {6, 6}, kDarkWood);
    // Centred 40 out and 16 wide, the grip spans 32 to 48 and so wraps the limb, whose middle is
    // 36 out.
    Inked(c, {{Band(mid - along * 14.0f, mid + along * 14.0f, 16.0f), kDarkWood}});
    return {c.width(), c.height(), c.Resolve()};
}

Picture KestiPicture() {
    Canvas c(kParchmentSize, kParchmentSize, 3);
    const Character& who = KestiLooks();
    DrawPortraitParchment(c, who, Expression::OwnHitEasy, 303u, {}, [&](Canvas& k, Vector2 at, float size) {
        const Frame u{at, size};
        // The hood's strings hanging at the neck.
        for (float x : {0.45f, 0.55f}) {
            // The strings spread as they fall: the one at 0.45 ends at 0.435, the one at 0.55 at
            // 0.565.
            k.Stroke({u(x, 0.83f), u(x + (x - 0.5f) * 0.3f, 0.98f)}, u(0.012f), palette::kCream);
            k.FillEllipse(u(x + (x - 0.5f) * 0.3f, 0.985f), {u(0.012f), u(0.018f)}, Scaled(palette::kCream, 0.85f));
        }
    });
    // A keyboard on the left, its keys in rows.
    const Vector2 k0(40, 474), k1(214, 474), k2(200, 404), k3(58, 404);
    // The far edge is 142 wide against 174 for the near one, which makes the board look laid flat.
    Inked(c, {{{k0, k1, k2, k3}, Color::Hex(0x5A5E66)}});
    auto on = [&](float x, float y) {  // a point of the keyboard's top, x and y in [0, 1] from the far left
        const Vector2 nearSide = k0 + (k1 - k0) * x, farSide = k3 + (k2 - k3) * x;
        // Blends along both edges first and then between them, so keys narrow with the board: (0,
        // 0) is k3, (1, 1) is k1, and (0.5, 0.5) is (128, 439).
        return farSide + (nearSide - farSide) * y;
    };
    const int rows = 4, cols[] = {10, 10, 9, 5};
    for (int r = 0; r < rows; ++r) {
        for (int i = 0; i < cols[r]; ++i) {
            // Each row shares the same 0.9 of the width, so fewer keys are wider ones: 0.078 in a
            // row of ten, 0.168 in the row of five. The 0.012 is the gap between keys.
            const float x0 = 0.05f + 0.9f * float(i) / float(cols[r]), x1 = 0.05f + 0.9f * float(i + 1) / float(cols[r]) - 0.012f;
            const float y0 = 0.1f + 0.21f * float(r), y1 = y0 + 0.17f;
            c.FillPolygon({on(x0, y0), on(x1, y0), on(x1, y1), on(x0, y1)}, r == 3 && i == 2 ? palette::kCream : Color::Hex(0xD8D4CA));
        }
    }
    // An ink pot with a quill in it.
    const Vector2 pot(418, 446);
    // The neck comes second and reaches 4 pixels into the body, so the two join without a seam.
    Inked(c, {{RoundedBox(pot + Vector2(-30, -26), pot + Vector2(30, 28), 12), Color::Hex(0x4A5A7A)},
              {RoundedBox(pot + Vector2(-14, -38), pot + Vector2(14, -22), 4), Color::Hex(0x3A4560)}});
    c.FillEllipse(pot + Vector2(-12, -4), {5, 12}, Color::Hex(0x8A9AB8, 0.6f));
    // The quill: a bare shaft out of the pot, then the vane, widest two thirds up.
    const Vector2 nib = pot + Vector2(-2, -30), top(484, 318);
    const std::vector<Vector2> shaft = Bezier(nib, nib + Vector2(10, -50), top + Vector2(-26, 40), top, 32);
    std::vector<Vector2> left, right;
    // The curve has 33 points; starting at 8 leaves the first quarter of the shaft bare and keeps
    // i - 1 valid.
    for (size_t i = 8; i < shaft.size(); ++i) {
        const float t = float(i - 8) / float(shaft.size() - 9);
        const Vector2 d = glm::normalize(shaft[std::min(i + 1, shaft.size() - 1)] - shaft[i - 1]), n(-d.y, d.x);
        // The sine is sampled from 0.08 to 0.93 of its half wave, so the vane starts and ends 7 to
        // 8 wide instead of in a point, and reaches 24 near its middle.
        const float w = 24.0f * std::pow(std::sin(math::kPi * std::min(1.0f, t * 0.85f + 0.08f)), 0.8f);
        left.push_back(shaft[i] + n * (w * 0.45f));
        // The vane is uneven about the shaft: at its widest 10.8 on the left side and 16.8 on this
        // one.
        right.push_back(shaft[i] - n * (w * 0.7f));
    }
    left.insert(left.end(), right.rbegin(), right.rend());
    Inked(c, {{left, palette::kCream}}, 2.5f);
    // Drawn after the vane, so the shaft runs visibly over it to the top.
    c.Stroke(shaft, 5.0f, kInk);
    c.Stroke(shaft, 2.5f, Color::Hex(0xD8CCB0));
    // Six short barbs, at points 12 to 27, on the wider side only. They begin 3 from the shaft's
    // middle, just clear of its ink, and lean back towards the pot.
    for (size_t i = 12; i + 4 < shaft.size(); i += 3) {
        const Vector2 d = glm::normalize(shaft[i + 1] - shaft[i - 1]), n(-d.y, d.x);
        c.Stroke({shaft[i] - n * 3.0f, shaft[i] - n * 12.0f - d * 6.0f}, 1.4f, Scaled(palette::kCream, 0.75f));
    }
    return {c.width(), c.height(), c.Resolve()};
}

}  // namespace

// The list is built once, on the first call, but holds only function pointers for the pictures;
// nothing is painted until a caller runs paint, and each run paints anew.
const std::vector<CreditsPortrait>& CreditsPortraits() {
    static const std::vector<CreditsPortrait> all = {
        {"Rudlo", RudloLooks(), RudloPicture},
        {"Vemko", VemkoLooks(), VemkoPicture},
        {"Kesti", KestiLooks(), KestiPicture},
    };
    return all;
}

}  // namespace fw::art
