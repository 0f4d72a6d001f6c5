/*
 * Paints the outdoor scene from back to front: sky, clouds, ridges, the optional range and trees,
 * side slopes, then the meadow and its grass. Later layers cover earlier ones, so the order of
 * calls in PaintLandscape is what gives the picture its depth. Shapes are given in fractions of
 * the picture and turned into pixels by a Place, while LandscapeLook supplies colours, sun and
 * switches. Variation comes from Hash01 with fixed seeds, so the same look and size repeat the
 * same shapes.
 */
#include "tools/art/Landscape.h"

#include <cmath>
#include <vector>

#include "tools/art/Palette.h"
#include "tools/art/Shapes.h"

namespace fw::art {
namespace {

// Maps fractions of the picture to pixels; lengths are fractions of the height, so round things stay round.
// A zoom about a pivot enlarges a group of things in place.
struct Place {
    // Initialised by position, so the order of the fields matters: width, height, then zoom and
    // pivot if wanted.
    float w, h;
    float zoom = 1.0f;
    Vector2 pivot{0.0f, 0.0f};
    Vector2 operator()(float u, float v) const {
        // With zoom 1.4 about (0.5, 0.64), the point (0.36, 0.70) moves to (0.304, 0.724); the
        // pivot itself stays put.
        const Vector2 f = pivot + (Vector2(u, v) - pivot) * zoom;
        return Vector2(f.x * w, f.y * h);
    }
    // One argument means a length, two mean a point. The zoom scales lengths too, so enlarged
    // things keep their proportions, but the pivot plays no part.
    float operator()(float length) const { return length * h * zoom; }
};

// The skyline of a ridge: a sum of slow waves, its own for every seed.
float Ridge(float u, float base, float amplitude, uint32_t seed) {
    // v grows downwards, so a smaller result is a higher ridge. The four amplitudes add up to
    // about 1.74 times the given one, which bounds how far the skyline strays from base: 0.035
    // allows about 0.061 either way.
    float v = base;
    float a = amplitude, f = 1.3f;
    for (uint32_t i = 0; i < 4; ++i) {
        // Seeds are spread by 7 and only four waves are used, so neighbouring seeds do not share a
        // phase.
        v += a * std::sin(2.0f * math::kPi * (f * u + Hash01(seed * 7u + i)));
        a *= 0.45f;
        f *= 2.3f;
    }
    return v;
}

// A band from a ridge down to the bottom, lighter along its top.
void Hill(Canvas& c, const Place& at, float base, float amplitude, uint32_t seed, const Color& top, const Color& bottom) {
    // The band runs a little past both sides and the bottom, so that its own softened edges fall
    // outside the picture.
    const float from = -0.01f, to = 1.01f;
    std::vector<Vector2> band;
    const int steps = 96;
    float highest = 1.0f;
    for (int i = 0; i <= steps; ++i) {
        const float u = from + (to - from) * float(i) / float(steps);
        const float v = Ridge(u, base, amplitude, seed);
        // The smallest v is the highest point, and the shading below starts from it.
        highest = std::min(highest, v);
        band.push_back(at(u, v));
    }
    band.push_back(at(to, 1.02f));
    band.push_back(at(from, 1.02f));
    const float depth = 1.0f - highest;
    // The blend reaches the bottom colour 60% of the way down: with highest at 0.5 that is v =
    // 0.8. Dividing p.y by the height alone takes no account of zoom, so this needs an unzoomed
    // Place.
    c.FillPolygon(band, [&, highest, depth](Vector2 p) { return Mix(top, bottom, (p.y / at.h - highest) / (depth * 0.6f)); });
}

// Works out every pixel in a buffer and puts it on the canvas in one go, so it has to come before
// anything else is painted.
void Sky(Canvas& c, const Place& at, const LandscapeLook& look) {
    const int w = c.width(), h = c.height();
    std::vector<uint8_t> rgba(size_t(w) * size_t(h) * 4);
    const Vector2 sun = at(look.sun.x, look.sun.y);
    for (int y = 0; y < h; ++y) {
        // The gradient ends at 60% of the height, where the fraction is clamped to 1. The power
        // holds the top colour longer: halfway there the mix is about 0.41, not 0.5.
        const float t = std::pow(std::clamp(float(y) / (0.6f * at.h), 0.0f, 1.0f), 1.3f);
        const Color base = Mix(look.skyTop, look.skyHorizon, t);
        for (int x = 0; x < w; ++x) {
            // Distances are in picture heights, with x squeezed by glowWidth to make a wide oval
            // glow. A glowWidth of 2.2 spreads it 2.2 times as far sideways as up and down; it
            // must not be zero.
            const Vector2 d = (Vector2(float(x), float(y)) - sun) / at.h * Vector2(1.0f / look.glowWidth, 1.0f);
            const float g = look.glowStrength * std::exp(-glm::dot(d, d) * 5.0f);
            const Color s = Mix(base, look.glow, g);
            uint8_t* p = &rgba[(size_t(y) * size_t(w) + size_t(x)) * 4];
            // The narrowing to a byte would wrap above 255, so the mixed colours have to stay
            // within 0 to 1.
            p[0] = uint8_t(std::lround(s.r * 255.0f));
            p[1] = uint8_t(std::lround(s.g * 255.0f));
            p[2] = uint8_t(std::lround(s.b * 255.0f));
            p[3] = 255;
        }
    }
    c.Blit(rgba);
    if (look.sunDisc) {
        // Ten faint discs shrink from radius 0.145 to 0.055 of the height. Their overlap builds
        // the halo up to about 40% beside the solid disc.
        for (int i = 10; i >= 1; --i) c.FillEllipse(sun, Vector2(at(0.045f + 0.01f * float(i))), WithAlpha(look.sunColour, 0.05f));
        c.FillEllipse(sun, Vector2(at(0.045f)), look.sunColour);
    }
}

// A long low cloud of round puffs on a flat bottom, shaded underneath, its rim softened.
void Cloud(Canvas& c, const Place& at, Vector2 centre, float size, uint32_t seed, const LandscapeLook& look) {
    struct Puff {
        float dx, dy, r;
    };
    std::vector<Puff> puffs;
    // Hash01 stays below 1, so the cast gives 0 to 2 and a cloud has 6 to 8 puffs.
    const int n = 6 + int(Hash01(seed) * 3.0f);
    for (int i = 0; i < n; ++i) {
        const float t = (float(i) + 0.5f) / float(n) - 0.5f;
        // Puffs in the middle are the largest: before the random part the radius is 0.044 at t =
        // 0, and about 0.0275 for the end puffs of six, where t is 0.417 either way.
        const float r = (0.022f + 0.022f * (1.0f - std::abs(t) * 1.8f) + 0.012f * Hash01(seed + uint32_t(i) * 13u)) * size;
        // Raising each puff by 0.45 of its radius leaves its underside only 0.55 of the radius
        // below the line, which evens out the cloud's bottom.
        puffs.push_back({t * 0.34f * size, -r * 0.45f, r});
    }
    const Vector2 o = at(centre.x, centre.y);
    // Tints the cloud with the sky near its own height; 0.6 matches the span of the gradient in
    // Sky.
    const Color sky = Mix(look.skyTop, look.skyHorizon, centre.y / 0.6f);
    const Color light = Mix(look.cloudLight, sky, 0.2f), shade = Mix(look.cloudShade, sky, 0.35f);
    auto puff = [&](const Puff& p, float grow, Vector2 shift, const Color& col) {
        c.FillEllipse(o + shift + Vector2(at(p.dx), at(p.dy)), Vector2(at(p.r * 1.35f) + grow, at(p.r) + grow), col);
    };
    // Two enlarged, see-through passes, the wider one first, make the soft rim.
    for (float grow : {at(0.012f), at(0.006f)}) {
        for (const Puff& p : puffs) puff(p, grow, Vector2(0, at(0.008f * size)), WithAlpha(shade, 0.25f));
    }
    // All the shaded puffs go down before any light one. Painting each puff's pair together would
    // let its shade cover the light of its neighbour.
    for (const Puff& p : puffs) puff(p, 0.0f, Vector2(0, at(0.008f * size)), shade);
    c.FillEllipse(o + Vector2(0, at(0.006f * size)), Vector2(at(0.2f * size), at(0.014f * size)), shade);
    for (const Puff& p : puffs) puff(p, -at(0.003f), Vector2(-at(0.004f), -at(0.002f * size)), light);
}

// A round-topped tree: trunk, a crown of three clumps and a lit side towards the sun.
void Tree(Canvas& c, const Place& at, Vector2 foot, float height, const LandscapeLook& look, float haze, bool lightFromLeft) {
    const Vector2 f = at(foot.x, foot.y);
    // s points towards the light, -1 for left, so the shadow below uses -s and the lit clumps use
    // s.
    const float hgt = at(height), s = lightFromLeft ? -1.0f : 1.0f;
    // The shadow thins as haze grows: at 0.3 its alpha drops from 0.18 to 0.126.
    c.FillEllipse(f + Vector2(-s * hgt * 0.12f, 0), Vector2(hgt * 0.34f, hgt * 0.05f), Color(0.1f, 0.15f, 0.05f, 0.18f * (1.0f - haze)));
    const Color trunk = Mix(look.trunk, look.haze, haze), crown = Mix(look.foliage, look.haze, haze),
                lit = Mix(look.foliageLit, look.haze, haze);
    c.FillPolygon({f + Vector2(-hgt * 0.05f, 0), f + Vector2(-hgt * 0.03f, -hgt * 0.55f), f + Vector2(hgt * 0.03f, -hgt * 0.55f),
                   f + Vector2(hgt * 0.05f, 0)},
                  trunk);
    const Vector2 top = f + Vector2(0, -hgt * 0.62f);
    c.FillEllipse(top + Vector2(-hgt * 0.2f, hgt * 0.08f), Vector2(hgt * 0.24f, hgt * 0.2f), crown);
    c.FillEllipse(top + Vector2(hgt * 0.2f, hgt * 0.1f), Vector2(hgt * 0.23f, hgt * 0.19f), crown);
    c.FillEllipse(top + Vector2(0, -hgt * 0.12f), Vector2(hgt * 0.27f, hgt * 0.26f), crown);
    // The clip repeats the top clump's ellipse, so the lit patch cannot spill over the crown's
    // outline. Change the two together.
    c.ClipTo(EllipsePoints(top + Vector2(0, -hgt * 0.12f), Vector2(hgt * 0.27f, hgt * 0.26f), 0.0f, 48));
    c.FillEllipse(top + Vector2(s * hgt * 0.1f, -hgt * 0.2f), Vector2(hgt * 0.22f, hgt * 0.2f), lit);
    // The last lit clump belongs on the side of the crown, outside that clip, and later drawing
    // must not inherit it.
    c.ClearClip();
    c.FillEllipse(top + Vector2(s * hgt * 0.22f, hgt * 0.04f), Vector2(hgt * 0.12f, hgt * 0.1f), lit);
}

// A round straw target on two legs.
void Target(Canvas& c, const Place& at, Vector2 foot, float size, const LandscapeLook& look, float haze) {
    const Vector2 f = at(foot.x, foot.y);
    const float r = at(size);
    // Light is applied before haze, so a dim look darkens the paint but not the haze laid over it.
    auto tone = [&](const Color& col) { return Mix(Scaled(col, look.light), look.haze, haze); };
    const Color wood = tone(palette::kGrain);
    c.Stroke({f + Vector2(-r * 0.6f, 0), f + Vector2(-r * 0.2f, -r * 1.9f)}, r * 0.16f, wood);
    c.Stroke({f + Vector2(r * 0.6f, 0), f + Vector2(r * 0.2f, -r * 1.9f)}, r * 0.16f, wood);
    // The centre is 1.75 radii above the foot, which leaves 0.75 of a radius between disc and
    // ground. The disc is painted after the legs and hides their tops.
    const Vector2 centre = f + Vector2(0, -r * 1.75f);
    c.FillEllipse(centre, Vector2(r), tone(palette::kStraw));
    c.FillEllipse(centre, Vector2(r * 0.72f), tone(palette::kCream));
    c.FillEllipse(centre, Vector2(r * 0.5f), tone(palette::kTargetRed));
    c.FillEllipse(centre, Vector2(r * 0.25f), tone(palette::kStraw));
}

// A deer cut from a board on its stand, seen side on, facing `facing` (+1 right).
void DeerBoard(Canvas& c, const Place& at, Vector2 foot, float size, float facing, const LandscapeLook& look, float haze) {
    const Vector2 f = at(foot.x, foot.y);
    const float s = at(size);
    const Color paint = Mix(Scaled(Color::Hex(0xC98A4B), look.light), look.haze, haze);
    const Color post = Mix(Scaled(palette::kGrain, look.light), look.haze, haze);
    // Local units with y upwards and the foot at the origin. facing multiplies x, so it has to be
    // +1 or -1; another value would stretch the deer.
    auto p = [&](float x, float y) { return f + Vector2(x * facing * s, -y * s); };
    c.Stroke({p(0, 0), p(0, 0.3f)}, s * 0.08f, post);
    c.FillPolygon({p(-0.5f, 0.02f), p(0.5f, 0.02f), p(0.45f, 0.08f), p(-0.45f, 0.08f)}, post);
    c.FillEllipse(p(0, 0.75f), Vector2(s * 0.42f, s * 0.2f), paint);
    for (float x : {-0.3f, -0.18f, 0.2f, 0.32f}) c.Stroke({p(x, 0.7f), p(x + 0.02f, 0.3f)}, s * 0.08f, paint);
    c.Stroke({p(0.3f, 0.8f), p(0.42f, 1.1f)}, s * 0.16f, paint);
    // The tilt of the head is an angle, which p does not mirror, so its sign follows facing here.
    c.FillEllipse(p(0.5f, 1.14f), Vector2(s * 0.14f, s * 0.08f), paint, facing * -15.0f);
    c.Stroke({p(0.42f, 1.2f), p(0.36f, 1.42f), p(0.28f, 1.5f)}, s * 0.04f, paint);
    c.Stroke({p(0.46f, 1.2f), p(0.5f, 1.42f), p(0.6f, 1.5f)}, s * 0.04f, paint);
}

// The range on the plain: a shooting hut on the left of the lane, a fence, targets and two boards
// down the field, pennants at either end.
void Range(Canvas& c, const Place& at, const LandscapeLook& look) {
    const float haze = 0.25f;
    auto tone = [&](const Color& col) { return Mix(Scaled(col, look.light), look.haze, haze); };
    // A mown lane, lighter than the grass round it.
    for (float grow : {0.0f, 0.006f, 0.012f}) {
        // Three nested shapes, each drawn in by grow, lay 18% over one another. The middle gathers
        // about 45% of the lighter colour and the edges fade out in steps.
        c.FillPolygon({at(0.44f + grow, 0.612f + grow * 0.3f), at(0.56f - grow, 0.612f + grow * 0.3f), at(0.62f - grow, 0.70f - grow * 0.3f),
                       at(0.38f + grow, 0.70f - grow * 0.3f)},
                      WithAlpha(Mix(look.plain, look.skyHorizon, 0.3f), 0.18f));
    }
    // The fence along the lane's side.
    const Color rail = tone(palette::kWood);
    for (float side : {-1.0f, 1.0f}) {
        std::vector<Vector2> posts;
        for (int i = 0; i <= 6; ++i) {
            const float t = float(i) / 6.0f;
            // t runs from the far end of the fence to the near end. The rails spread from 0.07 to
            // 0.16 off the centre and the posts grow from 0.012 to 0.024, which gives the
            // perspective.
            const float u = 0.5f + side * (0.07f + 0.09f * t), v = 0.618f + 0.075f * t;
            c.Stroke({at(u, v), at(u, v - 0.012f - 0.012f * t)}, at(0.003f + 0.002f * t), rail);
            posts.push_back(at(u, v - 0.008f - 0.009f * t));
        }
        c.Stroke(posts, at(0.0022f), rail);
    }
    Target(c, at, {0.47f, 0.622f}, 0.011f, look, haze + 0.1f);
    Target(c, at, {0.53f, 0.62f}, 0.011f, look, haze + 0.1f);
    // The nearest target comes last so that it would cover the two behind it, and it gets less
    // haze than they do.
    Target(c, at, {0.505f, 0.645f}, 0.014f, look, haze);
    DeerBoard(c, at, {0.445f, 0.655f}, 0.028f, 1.0f, look, haze);
    DeerBoard(c, at, {0.565f, 0.64f}, 0.024f, -1.0f, look, haze + 0.05f);
    // The shooting hut: posts, a bench and a roof of boards.
    const Color hut = tone(palette::kWood), roof = tone(Color::Hex(0x8A4A3A));
    const Vector2 h0 = at(0.36f, 0.70f);
    // From here u is the hut's unit of length in pixels, zoom included, and no longer a fraction
    // across the picture: at 512 pixels high and zoom 1.4 it is about 43.
    const float u = at(0.06f);
    c.FillPolygon({h0 + Vector2(-u * 0.1f, 0), h0 + Vector2(u * 1.1f, 0), h0 + Vector2(u * 1.1f, -u * 0.35f), h0 + Vector2(-u * 0.1f, -u * 0.35f)},
                  Scaled(hut, 0.8f));
    for (float x : {0.0f, 1.0f}) c.Stroke({h0 + Vector2(x * u, 0), h0 + Vector2(x * u, -u * 0.8f)}, u * 0.07f, Scaled(hut, 0.9f));
    c.FillPolygon({h0 + Vector2(-u * 0.25f, -u * 0.75f), h0 + Vector2(u * 0.5f, -u * 1.15f), h0 + Vector2(u * 1.25f, -u * 0.75f)}, roof);
    c.FillPolygon({h0 + Vector2(-u * 0.25f, -u * 0.75f), h0 + Vector2(u * 1.25f, -u * 0.75f), h0 + Vector2(u * 1.2f, -u * 0.7f),
                   h0 + Vector2(-u * 0.2f, -u * 0.7f)},
                  Scaled(roof, 0.75f));
    // A light below 1 is the only sign of dusk here, so any dimmed look lights the lantern.
    if (look.light < 1.0f) {
        // At dusk a lantern burns under the roof.
        const Vector2 lamp = h0 + Vector2(u * 0.5f, -u * 0.58f);
        for (int i = 4; i >= 1; --i) c.FillEllipse(lamp, Vector2(u * (0.05f + 0.035f * float(i))), Color::Hex(0xFFD27A, 0.1f));
        c.FillEllipse(lamp, Vector2(u * 0.05f), Color::Hex(0xFFE6A0));
    }
    // Pennants on poles at the lane's far corners.
    const Color flags[] = {palette::kTargetRed, Color::Hex(0xE8B64A), Color::Hex(0x4F8F5A)};
    for (int i = 0; i < 2; ++i) {
        const Vector2 foot = at(i == 0 ? 0.425f : 0.585f, 0.618f);
        const float hgt = at(0.07f);
        c.Stroke({foot, foot - Vector2(0, hgt)}, at(0.0025f), tone(palette::kGrain));
        // The offset is subtracted, so its negative x puts the tip to the right of the pole, 0.45
        // of the pole's height out.
        c.FillPolygon({foot - Vector2(0, hgt), foot - Vector2(-hgt * 0.45f, hgt * 0.88f), foot - Vector2(0, hgt * 0.76f)}, tone(flags[i]));
    }
}

void GrassTufts(Canvas& c, const Place& at, const LandscapeLook& look) {
    const Color blade = Scaled(look.meadow, 0.9f), bright = Mix(look.meadow, look.nearHills, 0.6f);
    for (uint32_t i = 0; i < 90; ++i) {
        // Each tuft uses three hash inputs of its own, i * 3 + 1 to i * 3 + 3, so place and height
        // vary independently.
        const float u = Hash01(i * 3u + 1u), v = 0.86f + 0.13f * Hash01(i * 3u + 2u);
        // Skipped tufts are not replaced, so fewer than 90 may be drawn.
        if (u > 0.3f && u < 0.7f && v < 0.93f) continue;  // keep the middle quiet
        const Vector2 foot = at(u, v);
        const float hgt = at(0.015f + 0.02f * Hash01(i * 3u + 3u)), lean = Hash01(i * 5u + 7u) - 0.5f;
        for (int k = -3; k <= 3; ++k) {
            const float spread = float(k) * 0.16f + lean * 0.5f;
            // The seven blades fan out from k = -3 to 3, and the outermost are 30% shorter than
            // the middle one. lean tips the whole tuft to one side.
            const Vector2 tip = foot + Vector2(spread * hgt, -hgt * (1.0f - 0.1f * float(std::abs(k))));
            // The tip serves as the last control point as well as the end, so a blade rises
            // straight from its root and bends over towards the tip.
            c.Stroke(Bezier(foot + Vector2(float(k) * hgt * 0.04f, 0), foot + Vector2(float(k) * hgt * 0.04f, -hgt * 0.5f), tip, tip, 6),
                     at(0.0028f), (k + int(i)) % 3 == 0 ? bright : blade);
        }
    }
}

}  // namespace

// Scrambles n with wrapping unsigned arithmetic, so a given number returns the same value on every
// run. Changing it would reshape the ridges, clouds, distant wood and grass at once.
float Hash01(uint32_t n) {
    n = n * 747796405u + 2891336453u;
    // The top four bits choose a shift of 4 to 19, which stays within the 32-bit width.
    n = ((n >> ((n >> 28u) + 4u)) ^ n) * 277803737u;
    n = (n >> 22u) ^ n;
    // The 24 bits left fit a float exactly, so the result is at least 0 and strictly below 1;
    // Cloud's puff count relies on that.
    return float(n >> 8) / float(1u << 24);
}

// Sets neither light, glowWidth nor sunDisc, so those rely on LandscapeLook's own initial values.
LandscapeLook DayLook() {
    LandscapeLook l;
    l.skyTop = palette::kSky;
    l.skyHorizon = palette::kHorizon;
    l.glow = Color::Hex(0xFFF4D6);
    // Left of the middle, so PaintLandscape lights the trees from the left.
    l.sun = {0.22f, 0.12f};
    l.glowStrength = 0.55f;
    l.cloudLight = Color::Hex(0xF8F6EE);
    l.cloudShade = Color::Hex(0xC9DCE8);
    l.haze = Color::Hex(0xCFE3EA);
    l.farHills = Color::Hex(0x7A9E8A);
    l.midHills = Color::Hex(0x6E9A4E);
    l.plain = palette::kGrassLight;
    l.nearHills = Color::Hex(0x6FA442);
    l.meadow = palette::kGrassDark;
    l.foliage = palette::kFoliage;
    l.foliageLit = Color::Hex(0x5E8E3E);
    l.trunk = Color::Hex(0x6A4A30);
    return l;
}

LandscapeLook EveningLook() {
    LandscapeLook l;
    l.skyTop = Color::Hex(0x4A5488);
    l.skyHorizon = Color::Hex(0xF2B27A);
    l.glow = Color::Hex(0xFFD89A);
    // The test for light from the left is x < 0.5, so a sun exactly in the middle lights the trees
    // from the right.
    l.sun = {0.5f, 0.5f};
    l.glowStrength = 0.75f;
    l.glowWidth = 2.2f;
    l.sunDisc = true;
    l.sunColour = Color::Hex(0xFFE6B0);
    l.cloudLight = Color::Hex(0xD9A08E);
    l.cloudShade = Color::Hex(0x7A6A94);
    l.haze = Color::Hex(0xD49A84);
    l.farHills = Color::Hex(0x8A6A8E);
    l.midHills = Color::Hex(0x5E5478);
    l.plain = Color::Hex(0x5A6A48);
    l.nearHills = Color::Hex(0x44523E);
    l.meadow = Color::Hex(0x3A4634);
    l.foliage = Color::Hex(0x2E3A30);
    l.foliageLit = Color::Hex(0x5A5E3E);
    l.trunk = Color::Hex(0x3A2E28);
    // Dims the range's paint and, being below 1, also lights the hut's lantern.
    l.light = 0.7f;
    return l;
}

void PaintLandscape(Canvas& c, const LandscapeLook& look) {
    const Place at{float(c.width()), float(c.height())};
    Sky(c, at, look);
    const struct {
        float u, v, size;
    } clouds[] = {{0.12f, 0.22f, 1.0f}, {0.36f, 0.11f, 0.7f}, {0.66f, 0.18f, 1.1f}, {0.9f, 0.1f, 0.75f}, {0.5f, 0.34f, 0.5f}};
    for (uint32_t i = 0; i < 5; ++i) Cloud(c, at, {clouds[i].u, clouds[i].v}, clouds[i].size, 31u + i, look);
    Hill(c, at, 0.5f, 0.035f, 1u, Mix(look.farHills, look.haze, 0.45f), Mix(look.farHills, look.haze, 0.7f));
    // A wood along the middle ridge, far off.
    for (uint32_t i = 0; i < 40; ++i) {
        // Spaces the crowns evenly across the width and shifts each by up to 0.01 either way, so
        // they do not look planted in a row.
        const float u = float(i) / 39.0f + (Hash01(i + 200u) - 0.5f) * 0.02f;
        if (u > 0.36f && u < 0.64f) continue;
        // Base, amplitude and seed must match the middle hill painted next. The crowns then follow
        // its skyline, and the hill hides their lower parts.
        const float v = Ridge(u, 0.565f, 0.025f, 2u) + 0.01f;
        c.FillEllipse(at(u, v), Vector2(at(0.018f + 0.01f * Hash01(i + 300u)), at(0.026f + 0.012f * Hash01(i + 400u))),
                      Mix(look.foliage, look.haze, 0.5f));
    }
    Hill(c, at, 0.565f, 0.025f, 2u, Mix(look.midHills, look.haze, 0.3f), Mix(look.midHills, look.haze, 0.45f));
    Hill(c, at, 0.62f, 0.006f, 3u, Mix(look.plain, look.haze, 0.12f), look.plain);
    // Enlarges the whole range 1.4 times about a point on the lane, leaving the landscape round it
    // unscaled.
    if (look.range) Range(c, Place{at.w, at.h, 1.4f, {0.5f, 0.64f}}, look);
    if (look.trees) {
        Tree(c, at, {0.31f, 0.64f}, 0.09f, look, 0.3f, look.sun.x < 0.5f);
        Tree(c, at, {0.675f, 0.635f}, 0.08f, look, 0.32f, look.sun.x < 0.5f);
    }
    // Slopes rising at both sides frame the middle.
    std::vector<Vector2> left;
    std::vector<Vector2> right;
    for (int i = 0; i <= 64; ++i) {
        const float t = float(i) / 64.0f;
        // The left edge falls from v = 0.6 at the side to about 0.92 at the middle; the power
        // keeps it shallow at first and steeper towards the centre.
        left.push_back(at(t * 0.5f, 0.6f + 0.32f * std::pow(t, 1.8f) + 0.01f * std::sin(t * 9.0f)));
        right.push_back(at(1.0f - t * 0.52f, 0.58f + 0.34f * std::pow(t, 1.7f) + 0.01f * std::sin(t * 7.0f + 1.0f)));
    }
    auto slope = [&](std::vector<Vector2> edge, float cornerU) {
        edge.push_back(at(cornerU, 1.02f));
        edge.push_back(at(cornerU < 0.5f ? -0.01f : 1.01f, 1.02f));
        c.FillPolygon(edge, [&](Vector2 p) { return Mix(look.nearHills, look.meadow, (p.y / at.h - 0.6f) / 0.35f); });
    };
    slope(left, 0.5f);
    slope(right, 0.5f);
    if (look.trees) {
        const bool fromLeft = look.sun.x < 0.5f;
        // These trees follow the slopes because their feet stand on them; painted earlier, they
        // would lose their lower parts. The smaller ones get more haze and so seem further off.
        Tree(c, at, {0.05f, 0.7f}, 0.26f, look, 0.0f, fromLeft);
        Tree(c, at, {0.15f, 0.69f}, 0.2f, look, 0.05f, fromLeft);
        Tree(c, at, {0.25f, 0.7f}, 0.13f, look, 0.1f, fromLeft);
        Tree(c, at, {0.8f, 0.66f}, 0.17f, look, 0.08f, fromLeft);
        Tree(c, at, {0.93f, 0.68f}, 0.27f, look, 0.0f, fromLeft);
    }
    // The meadow in front.
    std::vector<Vector2> front;
    for (int i = 0; i <= 64; ++i) {
        const float t = float(i) / 64.0f;
        // The second sine lifts the meadow's edge between the sides: v is about 0.872 at the left,
        // 0.834 in the middle and 0.842 at the right.
        front.push_back(at(t, 0.86f + 0.025f * std::sin(t * 5.0f + 0.5f) - 0.03f * std::sin(t * math::kPi)));
    }
    front.push_back(at(1.01f, 1.02f));
    front.push_back(at(-0.01f, 1.02f));
    c.FillPolygon(front, [&](Vector2 p) { return Mix(look.meadow, Scaled(look.meadow, 0.82f), (p.y / at.h - 0.83f) / 0.17f); });
    GrassTufts(c, at, look);
}

}  // namespace fw::art
