/*
 * Draws a head-and-shoulders portrait from flat shapes and strokes, where a character fixes the
 * looks and an expression moves the features. DrawBust turns the expression into a Face through
 * FaceFor, then passes it with a Frame to the helpers for eyes, brows, mouth, hair and bow as each
 * needs them. Shapes are given in fractions of the bust's square, with y growing downwards, and
 * the Frame scales them to the canvas, so the same numbers serve any size. Depth comes purely from
 * painting order, so moving a step changes what covers what.
 */
#include "tools/art/Portrait.h"

#include <cmath>

#include "tools/art/Shapes.h"

namespace fw::art {
namespace {

constexpr Color kInk = Color::Hex(0x3B2A1A);
constexpr Color kEyeWhite = Color::Hex(0xF7F3EA);
constexpr Color kMouth = Color::Hex(0x7A2E26);
constexpr Color kTeeth = Color::Hex(0xF4EFE2);
constexpr Color kBowWood = Color::Hex(0x8A5A33);
constexpr Color kString = Color::Hex(0xEDE4CC);

// Factors below 1 darken and those above 1 lighten. Alpha is kept, so a shade is as opaque as its
// base.
Color Shade(const Color& c, float f) { return Color(c.r * f, c.g * f, c.b * f, c.a); }

// What an expression does to the features.
struct Face {
    // Negative y looks up. DrawEye scales the offset by a further 0.7, so a gaze of -0.55 moves
    // the pupil by 0.385 of the eye's half-width and keeps it within the white.
    Vector2 gaze{0, 0};     // pupils' offset, in eye radii
    float open = 1.0f;      // eyelid opening: 1 wide, 0.5 half shut
    bool happyEyes = false; // closed, curved up
    bool aimEye = false;    // the right eye shut along the arrow
    float browTilt = 0.0f;  // + angry (inner ends down), - worried (inner ends up)
    float browLift = 0.0f;  // + raised
    bool oneBrowUp = false; // the gloater's
    enum Mouth { Flat, Smile, Grin, OpenSmile, Oh, Frown, Snarl, Smirk } mouth = Flat;
    bool sweat = false;
    bool blush = false;
    bool bow = false;
};

// Starts from the neutral defaults and sets just what an expression changes, so a value without a
// case gives a calm face with a flat mouth. Some settings override others later on: happyEyes
// makes DrawEye ignore gaze and open, and oneBrowUp makes DrawBrow ignore browTilt.
Face FaceFor(Expression e) {
    Face f;
    switch (e) {
        case Expression::DrawingBow:
            f.aimEye = true;
            f.browTilt = 0.35f;
            f.mouth = Face::Flat;
            f.bow = true;
            break;
        case Expression::SearchingLeft:
            f.gaze = {-0.55f, 0.0f};
            f.browLift = 0.15f;
            f.mouth = Face::Flat;
            break;
        case Expression::SearchingRight:
            f.gaze = {0.55f, 0.0f};
            f.browLift = 0.15f;
            f.mouth = Face::Flat;
            break;
        case Expression::OwnMiss:
            f.gaze = {0.0f, -0.3f};
            f.browTilt = -0.6f;
            f.browLift = 0.2f;
            f.mouth = Face::Oh;
            f.sweat = true;
            break;
        case Expression::Gloat:
            f.open = 0.55f;
            f.gaze = {0.35f, 0.0f};
            f.oneBrowUp = true;
            f.mouth = Face::Smirk;
            break;
        case Expression::OwnHitEasy:
            f.happyEyes = true;
            f.browLift = 0.3f;
            f.mouth = Face::OpenSmile;
            break;
        case Expression::Portrait:
            f.browLift = 0.1f;
            f.mouth = Face::Smile;
            break;
        case Expression::Angry:
            f.browTilt = 0.9f;
            f.open = 0.8f;
            f.mouth = Face::Snarl;
            f.blush = true;
            break;
    }
    return f;
}

std::vector<Vector2> Map(const Frame& f, const std::vector<Vector2>& unit) {
    std::vector<Vector2> out;
    for (const Vector2& p : unit) out.push_back(f(p.x, p.y));
    return out;
}

// Paints one eye centred on x, where `right` means the right-hand side of the picture. A closed
// eye is a single stroke and returns early, so gaze, lid and outline matter just for an open one.
void DrawEye(Canvas& c, const Frame& f, const Character& who, const Face& face, float x, bool right) {
    const float y = 0.47f, rx = 0.045f, ry = 0.036f;
    if (face.happyEyes || (face.aimEye && right)) {
        // A closed eye: an arch (happy) or a straight squeeze (aiming).
        std::vector<Vector2> arc;
        for (int i = 0; i <= 8; ++i) {
            float t = float(i) / 8.0f, a = math::kPi * t;
            // The lift is subtracted from y, so the sine bows the line upwards: 0.025 in the
            // middle for a happy eye, and a nearly flat 0.004 for the aiming one.
            float lift = face.happyEyes ? std::sin(a) * 0.025f : std::sin(a) * 0.004f;
            arc.push_back(f(x - rx + 2.0f * rx * t, y + 0.005f - lift));
        }
        c.Stroke(arc, f(0.012f), kInk);
        return;
    }
    const float open = face.aimEye ? 1.0f : face.open;
    c.FillEllipse(f(x, y), {f(rx), f(ry)}, kEyeWhite);
    const Vector2 pupil = f(x + face.gaze.x * rx * 0.7f, y + face.gaze.y * ry * 0.7f);
    c.FillEllipse(pupil, {f(0.024f), f(0.026f)}, who.eyes);
    c.FillEllipse(pupil, {f(0.012f), f(0.013f)}, kInk);
    // The highlight is up and to the right of the pupil in both eyes, so they seem lit from the
    // same side.
    c.FillEllipse(pupil + Vector2(f(0.007f), -f(0.008f)), {f(0.005f), f(0.005f)}, kEyeWhite);
    // The lid's edge slides from the top of the eye at 1 to its bottom at 0. An opening of 0.55
    // puts it at 0.47 - 0.036 + 0.072 * 0.45 = 0.4664, just above the middle. The patch of skin is
    // wider and taller than the eye so that no white is left above the edge, and the outline is
    // stroked afterwards because the patch would cover it.
    if (open < 0.99f) {
        // The upper lid comes down as skin.
        const float lid = y - ry + 2.0f * ry * (1.0f - open);
        c.FillPolygon(Map(f, {{x - rx * 1.2f, y - ry * 1.4f}, {x + rx * 1.2f, y - ry * 1.4f}, {x + rx * 1.2f, lid}, {x - rx * 1.2f, lid}}),
                      who.skin);
        c.Stroke({f(x - rx, lid), f(x + rx, lid)}, f(0.009f), kInk);
    }
    // Outline of the eye.
    std::vector<Vector2> rim = EllipsePoints(f(x, y), {f(rx), f(ry)}, 0.0f, 32);
    rim.push_back(rim.front());
    c.Stroke(rim, f(0.006f), Shade(kInk, 1.2f));
}

// Strokes one brow over the eye at x. The side factor mirrors the offsets, so the inner end faces
// the nose on both sides and one tilt value gives a symmetrical look.
void DrawBrow(Canvas& c, const Frame& f, const Character& who, const Face& face, float x, bool right) {
    const float side = right ? 1.0f : -1.0f;
    float lift = face.browLift + (face.oneBrowUp && right ? 0.45f : 0.0f);
    // With one brow up the two sides get their own tilts, as a shared one could not look lopsided.
    // For the angry face's 0.9 the inner end drops to 0.432 while the outer rises to about 0.394.
    float tilt = face.oneBrowUp ? (right ? -0.2f : 0.4f) : face.browTilt;
    const float y = 0.405f - lift * 0.035f;
    // Inner end (towards the nose) goes down when tilt is positive.
    Vector2 inner = f(x - side * 0.045f, y + tilt * 0.03f), outer = f(x + side * 0.05f, y - tilt * 0.012f);
    // Lifting the middle above the straight line between the ends gives the brow its arch,
    // whatever the tilt.
    Vector2 mid = (inner + outer) * 0.5f - Vector2(0, f(0.012f));
    // Hooded characters take their brows from the beard colour, so that has to be set for them
    // even if they wear no beard.
    Color brow = who.hairStyle == Hair::Hooded ? Shade(who.beard, 0.9f) : Shade(who.hair, 0.8f);
    c.Stroke(Bezier(inner, mid, mid, outer, 8), f(0.022f), brow);
}

// Works round a fixed line at y, without the head's width, so the mouth is equally wide on every
// face. Corners above the middle make a smile and corners below it a frown, as y grows downwards.
void DrawMouth(Canvas& c, const Frame& f, const Face& face) {
    const float y = 0.645f;
    switch (face.mouth) {
        case Face::Flat:
            c.Stroke(Bezier(f(0.45f, y), f(0.48f, y + 0.004f), f(0.52f, y + 0.004f), f(0.55f, y)), f(0.012f), kMouth);
            break;
        case Face::Smile:
        case Face::Grin:
            c.Stroke(Bezier(f(0.42f, y - 0.01f), f(0.46f, y + 0.03f), f(0.54f, y + 0.03f), f(0.58f, y - 0.01f)), f(0.013f), kMouth);
            break;
        case Face::Smirk:
            c.Stroke(Bezier(f(0.44f, y + 0.008f), f(0.49f, y + 0.016f), f(0.55f, y + 0.006f), f(0.59f, y - 0.025f)), f(0.013f), kMouth);
            break;
        case Face::OpenSmile: {
            // Filling the curve joins its ends with a straight edge, which becomes the upper lip.
            // Teeth and tongue are painted over the dark mouth and so must follow it.
            std::vector<Vector2> m = Bezier(f(0.41f, y - 0.02f), f(0.45f, y + 0.075f), f(0.55f, y + 0.075f), f(0.59f, y - 0.02f));
            c.FillPolygon(m, kMouth);
            c.FillPolygon(Map(f, {{0.43f, y - 0.012f}, {0.57f, y - 0.012f}, {0.55f, y + 0.008f}, {0.45f, y + 0.008f}}), kTeeth);
            c.FillEllipse(f(0.5f, y + 0.038f), {f(0.04f), f(0.014f)}, Color::Hex(0xD0605A));
            break;
        }
        case Face::Oh:
            c.FillEllipse(f(0.5f, y + 0.01f), {f(0.028f), f(0.036f)}, kMouth);
            break;
        case Face::Frown:
            c.Stroke(Bezier(f(0.43f, y + 0.02f), f(0.47f, y - 0.01f), f(0.53f, y - 0.01f), f(0.57f, y + 0.02f)), f(0.013f), kMouth);
            break;
        case Face::Snarl: {
            std::vector<Vector2> m = {f(0.42f, y + 0.02f), f(0.46f, y - 0.012f), f(0.54f, y - 0.012f), f(0.58f, y + 0.02f),
                                      f(0.55f, y + 0.035f), f(0.45f, y + 0.035f)};
            c.FillPolygon(m, kMouth);
            c.FillPolygon(Map(f, {{0.45f, y - 0.006f}, {0.55f, y - 0.006f}, {0.56f, y + 0.012f}, {0.44f, y + 0.012f}}), kTeeth);
            c.Stroke({f(0.5f, y - 0.006f), f(0.5f, y + 0.012f)}, f(0.004f), Shade(kTeeth, 0.8f));
            break;
        }
    }
}

// Paints the hair over a finished head. Points at the sides are offset from hw, half the head's
// width, so the hair hugs narrow and broad faces alike, while the crown and fringe points are
// mostly fixed.
void DrawHair(Canvas& c, const Frame& f, const Character& who, float hw) {
    const Color hair = who.hair, dark = Shade(who.hair, 0.8f);
    switch (who.hairStyle) {
        case Hair::Tousled: {
            // A mop with a fringe of tufts falling over the forehead.
            std::vector<Vector2> top = Map(f, {{0.5f - hw - 0.02f, 0.47f}, {0.5f - hw - 0.03f, 0.30f}, {0.40f, 0.15f}, {0.52f, 0.12f},
                                               {0.66f, 0.16f}, {0.5f + hw + 0.03f, 0.30f}, {0.5f + hw + 0.02f, 0.47f},
                                               {0.5f + hw - 0.01f, 0.36f}, {0.62f, 0.35f}, {0.58f, 0.30f}, {0.54f, 0.36f},
                                               {0.49f, 0.31f}, {0.45f, 0.37f}, {0.40f, 0.31f}, {0.36f, 0.37f}, {0.5f - hw + 0.01f, 0.36f}});
            c.FillPolygon(top, hair);
            c.Stroke(Bezier(f(0.46f, 0.16f), f(0.50f, 0.07f), f(0.55f, 0.08f), f(0.58f, 0.11f)), f(0.03f), hair);
            c.Stroke(Bezier(f(0.42f, 0.22f), f(0.46f, 0.19f), f(0.5f, 0.2f), f(0.53f, 0.24f)), f(0.008f), dark);
            c.Stroke(Bezier(f(0.56f, 0.2f), f(0.6f, 0.19f), f(0.63f, 0.22f), f(0.65f, 0.26f)), f(0.008f), dark);
            break;
        }
        case Hair::Wild: {
            std::vector<Vector2> top;
            // Fifteen points go over the crown from the left side to the right. Even ones lie 12%
            // further out than odd ones, which gives eight spikes, two of them at the ends.
            for (int i = 0; i <= 14; ++i) {
                float a = math::kPi * (1.0f + float(i) / 14.0f);
                float r = (i % 2 ? 1.0f : 1.12f);
                top.push_back(f(0.5f + std::cos(a) * (hw + 0.04f) * r, 0.40f + std::sin(a) * 0.26f * r));
            }
            // From here the outline returns from right to left along the hairline, so the fill
            // leaves the face open. In another order the polygon would cross itself.
            top.push_back(f(0.5f + hw + 0.03f, 0.50f));
            top.push_back(f(0.5f + hw - 0.02f, 0.36f));
            top.push_back(f(0.5f, 0.31f));
            top.push_back(f(0.5f - hw + 0.02f, 0.36f));
            top.push_back(f(0.5f - hw - 0.03f, 0.50f));
            c.FillPolygon(top, hair);
            break;
        }
        case Hair::Neat: {
            // Combed flat with a side parting.
            std::vector<Vector2> top = Map(f, {{0.5f - hw - 0.01f, 0.45f}, {0.5f - hw - 0.02f, 0.28f}, {0.42f, 0.17f}, {0.56f, 0.16f},
                                               {0.5f + hw + 0.02f, 0.27f}, {0.5f + hw + 0.01f, 0.45f}, {0.5f + hw - 0.02f, 0.34f},
                                               {0.50f, 0.29f}, {0.42f, 0.27f}, {0.5f - hw + 0.015f, 0.36f}});
            c.FillPolygon(top, hair);
            c.Stroke(Bezier(f(0.42f, 0.19f), f(0.43f, 0.23f), f(0.43f, 0.26f), f(0.42f, 0.28f)), f(0.008f), dark);
            break;
        }
        case Hair::Hooded:
            // Grey locks at the temples under the hood.
            c.FillEllipse(f(0.5f - hw + 0.01f, 0.40f), {f(0.04f), f(0.08f)}, hair);
            c.FillEllipse(f(0.5f + hw - 0.01f, 0.40f), {f(0.04f), f(0.08f)}, hair);
            c.FillPolygon(Map(f, {{0.5f - hw + 0.01f, 0.33f}, {0.5f, 0.26f}, {0.5f + hw - 0.01f, 0.33f}, {0.5f, 0.30f}}), hair);
            break;
    }
}

// The bow's limbs run past the top and bottom of the square, from -0.05 to 1.05, so the caller has
// to clip if its neighbours matter.
void DrawBow(Canvas& c, const Frame& f) {
    // The string drawn back to the corner of the mouth; the arrow's fletching beside the cheek.
    c.Stroke(Bezier(f(0.06f, -0.05f), f(0.0f, 0.35f), f(0.0f, 0.75f), f(0.07f, 1.05f)), f(0.035f), kBowWood);
    // The middle point is where the string is held. The shaft below starts from the same (0.60,
    // 0.66), so the two must be moved together, along with the hand.
    c.Stroke({f(0.08f, -0.04f), f(0.60f, 0.66f), f(0.09f, 1.04f)}, f(0.006f), kString);
    c.Stroke({f(0.60f, 0.66f), f(0.86f, 0.70f)}, f(0.014f), Color::Hex(0xC9A46A));
    c.FillPolygon(Map(f, {{0.66f, 0.665f}, {0.80f, 0.62f}, {0.84f, 0.64f}, {0.72f, 0.675f}}), Color::Hex(0xC8453A));
    c.FillPolygon(Map(f, {{0.66f, 0.68f}, {0.80f, 0.73f}, {0.84f, 0.71f}, {0.72f, 0.68f}}), Color::Hex(0xE8E0C8));
    // The drawing hand at the anchor.
    c.FillEllipse(f(0.62f, 0.70f), {f(0.05f), f(0.04f)}, Color::Hex(0xE8B890));
}

}  // namespace

// The table is built on the first call and shared by reference for the rest of the program. Fields
// not set here keep the defaults of Character, and some colours count just with their feature:
// `cap` with featherCap, and `hood` with the Hooded hair style.
const std::array<Character, 5>& Opponents() {
    static const std::array<Character, 5> all = [] {
        std::array<Character, 5> a{};
        Character& w = a[0];  // young, eager, freckles
        w.level = "Wilbur";
        w.background = Color::Hex(0xCFE3B0);
        w.skin = Color::Hex(0xF2C6A0);
        w.hair = Color::Hex(0xD08A3C);
        w.hairStyle = Hair::Tousled;
        w.tunic = Color::Hex(0xB9503B);  // the madder red of his figure on the range
        w.eyes = Color::Hex(0x5A8A5A);
        w.faceWidth = 0.95f;
        w.freckles = true;
        Character& b = a[1];  // big, red beard, fur collar
        b.level = "Bjorn";
        b.background = Color::Hex(0xC9D6E3);
        b.skin = Color::Hex(0xE8B48E);
        b.hair = Color::Hex(0xB5482A);
        b.hairStyle = Hair::Wild;
        b.tunic = Color::Hex(0x4F5F7A);
        b.eyes = Color::Hex(0x4F7AA8);
        b.faceWidth = 1.18f;
        b.fullBeard = true;
        b.beard = Color::Hex(0xB5482A);
        b.furCollar = true;
        Character& fz = a[2];  // lean, feathered cap, quick grin
        fz.level = "Fitzroy";
        fz.background = Color::Hex(0xBFDCD6);
        fz.skin = Color::Hex(0xE9BE96);
        fz.hair = Color::Hex(0x3E2A1E);
        fz.hairStyle = Hair::Neat;
        fz.tunic = Color::Hex(0x8A3A2E);
        fz.eyes = Color::Hex(0x5A4030);
        fz.faceWidth = 0.84f;
        fz.featherCap = true;
        fz.cap = Color::Hex(0x3F6B3A);
        Character& al = a[3];  // spectacles, neat moustache, calm
        al.level = "Albert";
        al.background = Color::Hex(0xD9D2E6);
        al.skin = Color::Hex(0xF0C8A8);
        al.hair = Color::Hex(0x6A4A30);
        al.hairStyle = Hair::Neat;
        al.tunic = Color::Hex(0x3E4F6E);
        al.eyes = Color::Hex(0x4A6A8A);
        al.spectacles = true;
        al.moustache = true;
        // The moustache is painted in the beard colour, so it is needed here although he has no
        // beard.
        al.beard = Color::Hex(0x6A4A30);
        Character& l = a[4];  // grey beard, old master's hood
        l.level = "Leonard";
        l.background = Color::Hex(0xE8C9A8);
        l.skin = Color::Hex(0xE6BA98);
        l.hair = Color::Hex(0xC8C4BC);
        l.hairStyle = Hair::Hooded;
        l.tunic = Color::Hex(0x5A3A5E);
        l.eyes = Color::Hex(0x5A5A4A);
        l.longBeard = true;
        l.moustache = true;
        l.beard = Color::Hex(0xD2CEC6);
        l.wrinkles = true;
        l.hood = Color::Hex(0x4A3552);
        return a;
    }();
    return all;
}

// Paints the bust from back to front in the square at `at` with side `size`. It sets no clip of
// its own, and the shoulders reach below the square, so callers that need clean edges clip first.
void DrawBust(Canvas& c, const Character& who, Expression expression, Vector2 at, float size, bool withBackground) {
    const Frame f{at, size};
    const Face face = FaceFor(expression);
    // Hair, ears, beard, eyes and hood are placed from this, so faceWidth widens them together. A
    // width of 1.18 gives 0.2478, and 0.84 gives 0.1764.
    const float hw = 0.21f * who.faceWidth;  // half the head's width
    // Without the background, whatever the caller has already painted stays visible round the
    // bust, such as the oval's fill or long hair behind the head.
    if (withBackground) {
        c.FillPolygon(Map(f, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}), who.background);
        c.FillEllipse(f(0.5f, 0.45f), {f(0.46f), f(0.46f)}, Shade(who.background, 1.06f));
    }
    // Hood behind the head.
    if (who.hairStyle == Hair::Hooded) {
        std::vector<Vector2> hood = Bezier(f(0.5f - hw - 0.16f, 0.95f), f(0.5f - hw - 0.2f, 0.2f), f(0.42f, 0.06f), f(0.5f, 0.04f));
        std::vector<Vector2> other = Bezier(f(0.5f, 0.04f), f(0.58f, 0.06f), f(0.5f + hw + 0.2f, 0.2f), f(0.5f + hw + 0.16f, 0.95f));
        // Both halves contain the top point at (0.5, 0.04), so the second copy is skipped. The
        // fill closes the hood along its bottom edge, which the shoulders then cover.
        hood.insert(hood.end(), other.begin() + 1, other.end());
        c.FillPolygon(hood, who.hood);
    }
    // Shoulders and neck.
    c.FillEllipse(f(0.5f, 1.06f), {f(0.40f + 0.1f * (who.faceWidth - 1.0f)), f(0.30f)}, who.tunic);
    // The neck reaches up to 0.66, well under the chin that ends at 0.73, so no gap opens between
    // them. Its darker skin reads as the shadow of the head.
    c.FillPolygon(Map(f, {{0.43f, 0.66f}, {0.57f, 0.66f}, {0.58f, 0.82f}, {0.42f, 0.82f}}), Shade(who.skin, 0.88f));
    c.FillPolygon(Map(f, {{0.40f, 0.80f}, {0.5f, 0.88f}, {0.60f, 0.80f}, {0.62f, 0.84f}, {0.5f, 0.93f}, {0.38f, 0.84f}}),
                  Shade(who.tunic, 0.8f));
    if (who.furCollar) {
        // Eleven tufts lie 0.072 apart with a half-width of 0.075, so they overlap into a closed
        // collar. The sine raises the middle ones from 0.86 to 0.80.
        for (int i = 0; i < 11; ++i) {
            float t = float(i) / 10.0f, x = 0.14f + 0.72f * t, y = 0.86f - 0.06f * std::sin(t * math::kPi);
            c.FillEllipse(f(x, y), {f(0.075f), f(0.06f)}, i % 2 ? Color::Hex(0x8C7A64) : Color::Hex(0x7A6A56));
        }
    }
    // Painted before the head, so the chin covers its top and the beard seems to hang from below
    // the face.
    if (who.longBeard) {
        c.FillPolygon(Map(f, {{0.5f - hw + 0.02f, 0.56f}, {0.5f + hw - 0.02f, 0.56f}, {0.5f + hw * 0.7f, 0.8f}, {0.5f, 1.0f},
                              {0.5f - hw * 0.7f, 0.8f}}),
                      who.beard);
    }
    // Ears and head.
    c.FillEllipse(f(0.5f - hw, 0.50f), {f(0.035f), f(0.055f)}, Shade(who.skin, 0.92f));
    c.FillEllipse(f(0.5f + hw, 0.50f), {f(0.035f), f(0.055f)}, Shade(who.skin, 0.92f));
    // The skull goes over the inner halves of the ears, which leaves just their outer edges
    // showing.
    c.FillEllipse(f(0.5f, 0.47f), {f(hw), f(0.255f)}, who.skin);
    // Chin a touch narrower than the cheeks.
    c.FillEllipse(f(0.5f, 0.60f), {f(hw * 0.8f), f(0.13f)}, who.skin);
    // Unlike the long beard, this one lies over the finished face. The outline follows the jaw
    // from left to right, with every second point 7% further out for a ragged edge, and returns
    // across the face at about 0.6 so that eyes and nose stay clear. As the mouth lies below that
    // line, it needs a patch of skin of its own.
    if (who.fullBeard) {
        std::vector<Vector2> beard = {f(0.5f - hw - 0.01f, 0.46f)};
        for (int i = 0; i <= 12; ++i) {
            float a = math::kPi * float(i) / 12.0f;
            float r = (i % 2 ? 1.0f : 1.07f);
            beard.push_back(f(0.5f - std::cos(a) * (hw + 0.02f) * r, 0.56f + std::sin(a) * 0.25f * r));
        }
        beard.push_back(f(0.5f + hw + 0.01f, 0.46f));
        beard.push_back(f(0.5f + hw - 0.04f, 0.58f));
        beard.push_back(f(0.5f, 0.60f));
        beard.push_back(f(0.5f - hw + 0.04f, 0.58f));
        c.FillPolygon(beard, who.beard);
        // A clearing in the beard for the mouth.
        c.FillEllipse(f(0.5f, 0.655f), {f(0.075f), f(0.04f)}, Shade(who.skin, 0.95f));
    }
    DrawHair(c, f, who, hw);
    // The hood is split in two: its back was painted before the head, and this rim comes after the
    // hair so that it overlaps the locks at the temples.
    if (who.hairStyle == Hair::Hooded) {
        // The hood's rim over the brow.
        c.Stroke(Bezier(f(0.5f - hw - 0.05f, 0.55f), f(0.5f - hw - 0.02f, 0.14f), f(0.5f + hw + 0.02f, 0.14f), f(0.5f + hw + 0.05f, 0.55f)),
                 f(0.06f), Shade(who.hood, 1.15f));
    }
    // The feather goes first so that the cap hides its lower end, and both follow the hair because
    // the cap has to cover the crown.
    if (who.featherCap) {
        c.Stroke(Bezier(f(0.60f, 0.2f), f(0.72f, 0.08f), f(0.80f, 0.05f), f(0.86f, 0.04f)), f(0.04f), Color::Hex(0xC8453A));
        c.Stroke(Bezier(f(0.62f, 0.19f), f(0.72f, 0.09f), f(0.79f, 0.065f), f(0.85f, 0.05f)), f(0.007f), Color::Hex(0xF0D8B0));
        c.FillPolygon(Map(f, {{0.5f - hw - 0.06f, 0.31f}, {0.36f, 0.14f}, {0.55f, 0.07f}, {0.72f, 0.16f}, {0.5f + hw + 0.07f, 0.29f},
                              {0.5f + hw + 0.1f, 0.33f}, {0.5f, 0.29f}, {0.5f - hw - 0.08f, 0.35f}}),
                      who.cap);
    }
    if (who.wrinkles) {
        c.Stroke(Bezier(f(0.43f, 0.33f), f(0.47f, 0.32f), f(0.53f, 0.32f), f(0.57f, 0.33f)), f(0.005f), Shade(who.skin, 0.8f));
        c.Stroke(Bezier(f(0.345f, 0.50f), f(0.335f, 0.52f), f(0.34f, 0.54f), f(0.35f, 0.55f)), f(0.005f), Shade(who.skin, 0.8f));
        c.Stroke(Bezier(f(0.655f, 0.50f), f(0.665f, 0.52f), f(0.66f, 0.54f), f(0.65f, 0.55f)), f(0.005f), Shade(who.skin, 0.8f));
    }
    // Cheeks.
    const Color cheek = face.blush ? Color::Hex(0xE0766A, 0.55f) : Color::Hex(0xE89A8A, 0.35f);
    // The cheek colour is translucent, so the skin shows through. Blushing makes it redder and
    // raises its alpha from 0.35 to 0.55.
    c.FillEllipse(f(0.5f - hw * 0.62f, 0.57f), {f(0.04f), f(0.025f)}, cheek);
    c.FillEllipse(f(0.5f + hw * 0.62f, 0.57f), {f(0.04f), f(0.025f)}, cheek);
    if (who.freckles) {
        const Vector2 dots[] = {{-0.07f, 0.545f}, {-0.05f, 0.56f}, {-0.085f, 0.565f}, {-0.06f, 0.58f}, {-0.035f, 0.545f},
                                {0.07f, 0.545f},  {0.05f, 0.56f},  {0.085f, 0.565f},  {0.06f, 0.58f},  {0.035f, 0.545f}};
        // The offsets count from the middle of the face and do not scale with its width, so the
        // freckles stay close to the nose on any head.
        for (const Vector2& d : dots) c.FillEllipse(f(0.5f + d.x, d.y), {f(0.006f), f(0.006f)}, Color::Hex(0xB8703E));
    }
    // Eyes, brows, nose.
    DrawEye(c, f, who, face, 0.5f - hw * 0.43f, false);
    DrawEye(c, f, who, face, 0.5f + hw * 0.43f, true);
    // The brows follow the eyes because the lid's patch of skin reaches up to about 0.42 and could
    // cut into a low brow.
    DrawBrow(c, f, who, face, 0.5f - hw * 0.43f, false);
    DrawBrow(c, f, who, face, 0.5f + hw * 0.43f, true);
    c.FillEllipse(f(0.5f, 0.565f), {f(0.032f), f(0.022f)}, Shade(who.skin, 0.93f));
    c.Stroke(Bezier(f(0.475f, 0.575f), f(0.49f, 0.585f), f(0.51f, 0.585f), f(0.525f, 0.575f)), f(0.009f), Shade(who.skin, 0.74f));
    // The lenses use the same centres as the eyes, so a change to 0.43 there has to be made here
    // too. The bridge starts at their inner edges, which needs hw * 0.43 to be above 0.058, or the
    // lenses would overlap.
    if (who.spectacles) {
        for (float x : {0.5f - hw * 0.43f, 0.5f + hw * 0.43f}) {
            std::vector<Vector2> rim = EllipsePoints(f(x, 0.47f), {f(0.058f), f(0.05f)}, 0.0f, 40);
            rim.push_back(rim.front());
            c.Stroke(rim, f(0.01f), Color::Hex(0x5A4A3A));
        }
        c.Stroke(Bezier(f(0.5f - hw * 0.43f + 0.058f, 0.465f), f(0.49f, 0.45f), f(0.51f, 0.45f), f(0.5f + hw * 0.43f - 0.058f, 0.465f)),
                 f(0.008f), Color::Hex(0x5A4A3A));
    }
    // Each half is a curved upper edge, closed by a straight line, plus a sliver beneath it that
    // gives the body and the pointed end. The right half mirrors the left about 0.5.
    if (who.moustache) {
        const Color m = who.beard;
        c.FillPolygon(Bezier(f(0.5f, 0.6f), f(0.44f, 0.585f), f(0.40f, 0.61f), f(0.385f, 0.64f)), m);
        c.FillPolygon(Map(f, {{0.5f, 0.6f}, {0.385f, 0.64f}, {0.43f, 0.625f}, {0.5f, 0.622f}}), m);
        c.FillPolygon(Bezier(f(0.5f, 0.6f), f(0.56f, 0.585f), f(0.60f, 0.61f), f(0.615f, 0.64f)), m);
        c.FillPolygon(Map(f, {{0.5f, 0.6f}, {0.615f, 0.64f}, {0.57f, 0.625f}, {0.5f, 0.622f}}), m);
    }
    // The mouth comes after beard and moustache, so that the expression can still be read on a
    // bearded face.
    DrawMouth(c, f, face);
    // A triangle with a round blob over its base forms one drop beside the right temple, placed
    // from hw so that it stays at the edge of the head.
    if (face.sweat) {
        c.FillPolygon(Map(f, {{0.5f + hw + 0.02f, 0.30f}, {0.5f + hw + 0.045f, 0.36f}, {0.5f + hw - 0.005f, 0.36f}}), Color::Hex(0xA8D4EE));
        c.FillEllipse(f(0.5f + hw + 0.02f, 0.365f), {f(0.025f), f(0.025f)}, Color::Hex(0xA8D4EE));
    }
    // The bow is nearest to the viewer, so string, arrow and hand go over the finished face.
    if (face.bow) DrawBow(c, f);
}

}  // namespace fw::art
