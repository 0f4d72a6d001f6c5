/*
 * Grows the shapes of a range's scenery from simple primitives, with colours painted into the
 * vertices so that many things can share one material. What stands on the ground is appended to a
 * mesh the caller owns, already at its place, and marking that mesh as changed is left to the
 * caller; water, mist, hills, clouds and sky come back as meshes of their own. Where chance plays
 * a part, a Dice is started from the seed on each call, so nothing is carried from one call to the
 * next. The order of the draws is therefore part of the shape: one draw added or removed changes
 * all that follow it.
 */
#include "game/SceneryMeshes.h"

#include <algorithm>
#include <cmath>

#include "game/ArtPalette.h"
#include "game/MeshDice.h"
#include "game/RangeLayout.h"
#include "platform/render/MeshBuilder.h"

namespace fw::game::SceneryMeshes {
namespace {

using namespace mesh_dice;


// A lumpy, flat-shaded ball.
MeshPtr Lump(float radius, int segments, int rings, float roughness, uint32_t seed, const Color& color, float shadeSpread,
             Dice& dice) {
    // Corners are moved while the triangles still share them and before MakeFlat, so that the flat
    // normals belong to the final shape. The roughness is relative to the size: 0.35 on a radius
    // of 1.2 gives Jitter an amount of 0.42.
    MeshPtr ball = MeshBuilder::Sphere(radius, segments, rings);
    for (Vector3& p : ball->positions) p = Jitter(p, roughness * radius, seed);
    ball->MakeFlat();
    ball->colors.resize(ball->positions.size());
    // After MakeFlat each three vertices in a row are one triangle, so a facet gets a single
    // colour. This takes a draw from the caller's dice for each facet, so changing segments or
    // rings also changes whatever the caller draws afterwards.
    for (size_t i = 0; i + 2 < ball->positions.size(); i += 3) {
        Color c = Shade(color, 1.0f + dice.Range(-shadeSpread, shadeSpread));
        ball->colors[i] = ball->colors[i + 1] = ball->colors[i + 2] = c;
    }
    ball->MarkChanged();
    return ball;
}

}  // namespace

// A trunk with one large puff on its axis and two or three smaller ones round it. The near and the
// far mesh are both grown from one seed, so the outcome must depend on nothing but the arguments.
void AddTree(Mesh& out, const Vector3& base, float scale, std::string_view kind, uint32_t seed) {
    Dice dice(seed);
    const float height = 2.4f * scale;
    // The trunk is longer than the height at which the crown is set, so that its tip ends inside
    // the crown. At scale 1 it is 3.0 long and sunk by 0.1, so it reaches 2.9, while a middle puff
    // of radius 1.5 is centred at 2.4 + 0.9 + 0.45 = 3.75 and hangs down to about 2.4.
    MeshPtr trunk = MeshBuilder::Cone(0.22f * scale, height * 1.25f, 6);
    trunk->MakeFlat();
    trunk->SetColor(Color::Hex(0x6B4A2E));
    out.Append(*trunk, Placed(base + Vector3(0, -0.1f, 0), dice.Range(0, 360), Vector3(1)));
    const Color leaf = kind == "spring"    ? Color::Hex(0x5E9A3A)
                       : kind == "blossom" ? Color::Hex(0xEDB3C6)
                       : kind == "orange"  ? Color::Hex(0xD9822B)
                       : kind == "red"     ? Color::Hex(0xB8432E)
                       : kind == "gold"    ? Color::Hex(0xD9B23A)
                                           : palette::kFoliage;
    // A draw below 0.5 gives three puffs, a higher one four.
    const int puffs = 3 + int(dice.Next() * 2.0f);
    for (int i = 0; i < puffs; ++i) {
        float r = scale * dice.Range(0.9f, 1.3f) * (i == 0 ? 1.25f : 1.0f);
        float a = dice.Range(0, 2 * math::kPi);
        float d = i == 0 ? 0.0f : scale * dice.Range(0.6f, 0.95f);
        Vector3 at = base + Vector3(std::cos(a) * d, height + r * 0.6f + (i == 0 ? r * 0.3f : dice.Range(-0.2f, 0.5f) * scale),
                                    std::sin(a) * d);
        Color c = Mix(leaf, Shade(leaf, 1.15f), dice.Next());
        // The factor 31 is larger than the number of puffs, so trees with neighbouring seeds share
        // no lump: seed 1 uses 31 to 34, seed 2 starts at 62. Pines and bushes do the same with 13
        // and 17.
        MeshPtr puff = Lump(r, 7, 5, 0.35f, seed * 31u + uint32_t(i), c, 0.08f, dice);
        out.Append(*puff, Placed(at, dice.Range(0, 360), Vector3(1.0f, dice.Range(0.8f, 0.95f), 1.0f)));
    }
}

// A thin trunk under four or five overlapping cones. Any kind other than "fir" gets the lighter
// needles.
void AddPine(Mesh& out, const Vector3& base, float scale, std::string_view kind, uint32_t seed) {
    Dice dice(seed);
    const float tall = scale * dice.Range(6.0f, 7.5f);
    MeshPtr trunk = MeshBuilder::Cone(0.2f * scale, tall * 0.9f, 6);
    trunk->MakeFlat();
    trunk->SetColor(Color::Hex(0x5A3E2A));
    out.Append(*trunk, Placed(base + Vector3(0, -0.1f, 0), dice.Range(0, 360), Vector3(1)));
    const Color needles = kind == "fir" ? Color::Hex(0x2B4E40) : Color::Hex(0x36603A);
    // Tiers of needles from a bare stretch of trunk up to the tip, each narrower than the one below.
    const int tiers = 4 + int(dice.Next() * 2.0f);
    const float bottom = tall * 0.28f;
    for (int i = 0; i < tiers; ++i) {
        const float t = float(i) / float(tiers);
        const float radius = scale * (1.55f - 1.1f * t) * dice.Range(0.9f, 1.1f);
        // t stops short of 1, and each cone is nearly twice as high as a tier's share, so the
        // tiers overlap. With tall at 7 and four tiers, they start at 1.96, 3.12, 4.28 and 5.44
        // and are 2.39 high. The tip thus comes to about 7.83 before the jitter, some 12 percent
        // above tall.
        const float y = bottom + (tall - bottom) * t * 0.92f;
        const float h = (tall - bottom) / float(tiers) * 1.9f;
        MeshPtr tier = MeshBuilder::Cone(radius, h, 7);
        for (Vector3& p : tier->positions) p = Jitter(p, 0.12f * radius, seed * 13u + uint32_t(i));
        tier->MakeFlat();
        tier->colors.resize(tier->positions.size());
        // Higher tiers are lighter: the mix starts at 0 to 0.2 for the lowest and gains up to 0.48
        // towards the top.
        const Color c = Mix(needles, Shade(needles, 1.2f), t * 0.6f + dice.Range(0.0f, 0.2f));
        // Reading the normal of the first corner is enough, because MakeFlat has given all three
        // the same one. Facets that face down take no draw.
        for (size_t v = 0; v + 2 < tier->positions.size(); v += 3) {
            // The underside of a tier lies in its own shade.
            const float shade = tier->normals[v].y < -0.5f ? 0.7f : 1.0f + dice.Range(-0.07f, 0.07f);
            tier->colors[v] = tier->colors[v + 1] = tier->colors[v + 2] = Shade(c, shade);
        }
        out.Append(*tier, Placed(base + Vector3(0, y, 0), dice.Range(0, 360), Vector3(1)));
    }
}

// Two or three flattened lumps set close together. Each is centred 0.45 of its radius above the
// foot but reaches 0.75 of it downwards, so about 0.3 of the radius is buried and no gap shows on
// uneven ground.
void AddBush(Mesh& out, const Vector3& base, float scale, std::string_view kind, uint32_t seed) {
    Dice dice(seed);
    const Color from = kind == "autumn" ? Color::Hex(0x9E4A2C) : kind == "dark" ? Color::Hex(0x2F4D31) : Color::Hex(0x4A7A38);
    const Color to = kind == "autumn" ? Color::Hex(0xC27A34) : kind == "dark" ? Color::Hex(0x3D5E3A) : Color::Hex(0x5E8F3E);
    const int lumps = 2 + int(dice.Next() * 2.0f);
    for (int i = 0; i < lumps; ++i) {
        float r = scale * dice.Range(0.45f, 0.7f);
        Vector3 at = base + Vector3(dice.Range(-0.5f, 0.5f) * scale, r * 0.45f, dice.Range(-0.4f, 0.4f) * scale);
        Color c = Mix(from, to, dice.Next());
        MeshPtr lump = Lump(r, 6, 4, 0.3f, seed * 17u + uint32_t(i), c, 0.08f, dice);
        out.Append(*lump, Placed(at, dice.Range(0, 360), Vector3(1.0f, 0.75f, 1.0f)));
    }
}

// One very rough lump, stretched differently along each axis. Its centre is only 0.1 of the scale
// above the foot while it reaches 0.25 to 0.4 down, so it sits in the ground. Before the jitter
// its top is at 0.35 to 0.5 of the scale, and the collider box of the larger rocks is 0.5 of the
// scale high.
void AddRock(Mesh& out, const Vector3& base, float scale, std::string_view kind, uint32_t seed) {
    Dice dice(seed);
    const Color from = kind == "sand" ? Color::Hex(0xB9734E) : kind == "dark" ? Color::Hex(0x6E6A64) : Color::Hex(0x9C9A90);
    const Color to = kind == "sand" ? Color::Hex(0xA15E40) : kind == "dark" ? Color::Hex(0x5C5854) : Color::Hex(0x8A8678);
    const Color grey = Mix(from, to, dice.Next());
    MeshPtr rock = Lump(0.5f * scale, 6, 4, 0.5f, seed, grey, 0.1f, dice);
    out.Append(*rock, Placed(base + Vector3(0, 0.1f * scale, 0), dice.Range(0, 360),
                             Vector3(dice.Range(1.0f, 1.5f), dice.Range(0.5f, 0.8f), dice.Range(0.8f, 1.2f))));
}

void AddReeds(Mesh& out, const Vector3& base, float scale, uint32_t seed) {
    Dice dice(seed);
    // Seven to eleven stems. Their distance from the middle is drawn evenly, without a square
    // root, which crowds them towards the centre of the clump.
    const int stems = 7 + int(dice.Next() * 5.0f);
    for (int k = 0; k < stems; ++k) {
        const float a = dice.Range(0, 2 * math::kPi), r = dice.Range(0.0f, 0.35f) * scale;
        const Vector3 foot = base + Vector3(std::cos(a) * r, -0.05f, std::sin(a) * r);
        const float h = dice.Range(0.8f, 1.5f) * scale, lean = dice.Range(-0.12f, 0.12f) * scale;
        const Vector3 tip = foot + Vector3(lean, h, dice.Range(-0.1f, 0.1f) * scale);
        MeshPtr blade = MeshBuilder::Box({0.03f * scale, h, 0.03f * scale});
        blade->SetColor(Mix(Color::Hex(0x6B8A3A), Color::Hex(0x8FA050), dice.Next()));
        const Vector3 d = tip - foot;
        // The box is centred on its origin, so it is first turned from upright to the direction of
        // the stem and then moved to the midpoint between foot and tip. In the other order the
        // turn would swing it round the origin of the range.
        Matrix4 m = glm::translate(Matrix4(1.0f), (foot + tip) * 0.5f) * glm::mat4_cast(math::FromToRotation(math::kUp, d));
        out.Append(*blade, m);
        if (dice.Next() < 0.45f) {  // a cattail's brown head near the top
            MeshPtr head = MeshBuilder::Cylinder(0.035f * scale, 0.16f * scale, 5);
            head->MakeFlat();
            head->SetColor(Color::Hex(0x6A4630));
            out.Append(*head, glm::translate(Matrix4(1.0f), foot + d * 0.88f) * glm::mat4_cast(math::FromToRotation(math::kUp, d)));
        }
    }
}

// Builds its few triangles by hand in a mesh at the origin, then turns and places the whole. There
// is no scale: a flower is 0.2 to 0.34 high, whatever its patch.
void AddFlower(Mesh& out, const Vector3& base, const Color& petals, uint32_t seed) {
    Dice dice(seed);
    const float h = dice.Range(0.2f, 0.34f), r = dice.Range(0.07f, 0.11f);
    Mesh m;
    // Stem: a thin upright triangle; head: a shallow four-petalled cup opening upwards.
    auto tri = [&](Vector3 a, Vector3 b, Vector3 c, const Color& col) {
        Vector3 n = math::Normalized(math::Cross(b - a, c - a));
        // Turns a triangle that faces down, swapping two corners along with the normal so that
        // winding and normal agree. The petals are listed in the order that faces down and rely on
        // this; the stem's normal is level, so it stays as given.
        if (n.y < 0.0f) {
            std::swap(b, c);
            n = -n;
        }
        uint32_t i = uint32_t(m.positions.size());
        m.positions.insert(m.positions.end(), {a, b, c});
        m.normals.insert(m.normals.end(), {n, n, n});
        m.uvs.insert(m.uvs.end(), {Vector2(0), Vector2(0), Vector2(0)});
        m.colors.insert(m.colors.end(), {col, col, col});
        m.indices.insert(m.indices.end(), {i, i + 1, i + 2});
    };
    const Color stem = Color::Hex(0x4F7F35);
    tri({-0.01f, 0, 0}, {0.01f, 0, 0}, {0, h, 0}, stem);
    const Vector3 centre(0, h + 0.01f, 0);
    for (int k = 0; k < 4; ++k) {
        float a0 = 2.0f * math::kPi * float(k) / 4.0f, a1 = a0 + 2.0f * math::kPi / 4.0f;
        Vector3 p0(std::cos(a0) * r, h + 0.03f, std::sin(a0) * r), p1(std::cos(a1) * r, h + 0.03f, std::sin(a1) * r);
        tri(centre, p0, p1, k % 2 ? petals : Shade(petals, 0.9f));
    }
    out.Append(m, Placed(base, dice.Range(0, 360), Vector3(1)));
}

// Three single triangles, each turned its own way, which is why the tuft as a whole is placed
// without a turn.
void AddGrassTuft(Mesh& out, const Vector3& base, const Color& color, uint32_t seed) {
    Dice dice(seed);
    Mesh m;
    const int blades = 3;
    for (int k = 0; k < blades; ++k) {
        float a = dice.Range(0, 2 * math::kPi), lean = dice.Range(0.05f, 0.15f), h = dice.Range(0.18f, 0.35f);
        Vector3 side(std::cos(a) * 0.04f, 0, std::sin(a) * 0.04f);
        // The tip leans at a right angle to the blade's base, so the blade bends over its flat
        // side. With a at 0 the base runs along x from -0.04 to 0.04 and the tip lies towards -z.
        Vector3 tip(std::sin(a) * lean, h, -std::cos(a) * lean);
        Vector3 n = math::Normalized(math::Cross(side, tip));
        if (n.y < 0.0f) n = -n;
        uint32_t i = uint32_t(m.positions.size());
        m.positions.insert(m.positions.end(), {-side, side, tip});
        // The two lower corners take the upward normal so that the foot of the blade is lit like
        // level ground and blends into it; the tip has the blade's own normal. The darker foot
        // helps the same way.
        m.normals.insert(m.normals.end(), {math::kUp, math::kUp, n});
        m.uvs.insert(m.uvs.end(), {Vector2(0), Vector2(0), Vector2(0)});
        Color tipColor = Shade(color, 1.2f);
        m.colors.insert(m.colors.end(), {Shade(color, 0.8f), Shade(color, 0.8f), tipColor});
        m.indices.insert(m.indices.end(), {i, i + 1, i + 2});
    }
    out.Append(m, Placed(base, 0, Vector3(1)));
}

void AddFencePost(Mesh& out, const Vector3& base, float height) {
    MeshPtr post = MeshBuilder::Box({0.12f, height, 0.12f});
    post->SetColor(Shade(palette::kWood, 0.78f));
    // Sinks the post by 0.05, so one of height 1.15 ends at 1.10, which is where the cap begins.
    out.Append(*post, glm::translate(Matrix4(1.0f), base + Vector3(0, height * 0.5f - 0.05f, 0)));
    MeshPtr cap = MeshBuilder::Cone(0.09f, 0.08f, 4);
    cap->MakeFlat();
    cap->SetColor(Shade(palette::kWood, 0.7f));
    // The eighth of a turn sets the corners of the four-sided cap over those of the post. Its
    // radius of 0.09 is just over the post's half diagonal of about 0.085, so it covers the top.
    out.Append(*cap, Placed(base + Vector3(0, height - 0.05f, 0), 45.0f, Vector3(1)));
}

void AddFenceRail(Mesh& out, const Vector3& from, const Vector3& to) {
    const Vector3 d = to - from;
    const float len = glm::length(d);
    // Two posts at one spot leave no direction to divide out, so no rail is made.
    if (len < 1e-3f) return;
    MeshPtr rail = MeshBuilder::Box({0.07f, 0.09f, len});
    rail->SetColor(palette::kWood);
    // Turn the box's z onto the rail's direction.
    const Vector3 f = d / len;
    // Builds three axes at right angles, with u as near to upright as the slope allows, so the
    // rail tilts with the ground but does not roll. For a rail along +z they are plain x, y and z.
    // A vertical rail would make the cross product zero, so from and to must differ in x or z.
    const Vector3 r = math::Normalized(math::Cross(Vector3(0, 1, 0), f));
    const Vector3 u = math::Cross(f, r);
    Matrix4 m(1.0f);
    m[0] = Vector4(r, 0);
    m[1] = Vector4(u, 0);
    m[2] = Vector4(f, 0);
    m[3] = Vector4((from + to) * 0.5f, 1);
    out.Append(*rail, m);
}

// Lays a flat band along the course, with width / 2 on either side. Fewer than two points give an
// empty mesh, not a null one.
MeshPtr WaterRibbon(const std::vector<Vector3>& course, float width) {
    auto m = std::make_shared<Mesh>();
    m->name = "Water";
    const size_t n = course.size();
    if (n < 2) return m;
    for (size_t i = 0; i < n; ++i) {
        // The direction at a point runs from its previous to its next neighbour, which shares a
        // bend between both spans; the first and last points have just one neighbour to go by. It
        // must have some length in x or z, because the side is taken from those alone.
        Vector3 d = course[std::min(i + 1, n - 1)] - course[i == 0 ? 0 : i - 1];
        Vector3 side = math::Normalized(Vector3(-d.z, 0, d.x)) * (width * 0.5f);
        for (float s : {-1.0f, 1.0f}) {
            m->positions.push_back(course[i] + side * s);
            m->normals.push_back(math::kUp);
            // The second coordinate grows by 0.3 for each point and not by distance, so unevenly
            // spaced points stretch the pattern. For a width of 4 the first runs from -0.4 to 0.4.
            m->uvs.push_back({s * width * 0.1f, float(i) * 0.3f});
            m->colors.push_back(Color());
        }
    }
    // Two triangles per span, each wound to face up.
    auto face = [&](uint32_t a, uint32_t b, uint32_t c) {
        const auto& p = m->positions;
        if (math::Cross(p[b] - p[a], p[c] - p[a]).y < 0.0f) std::swap(b, c);
        m->indices.insert(m->indices.end(), {a, b, c});
    };
    // Point i owns vertices 2i and 2i + 1, so the first span uses 0, 1, 3 and 0, 3, 2, which meet
    // along the diagonal from 0 to 3.
    for (uint32_t i = 0; i + 1 < uint32_t(n); ++i) {
        const uint32_t a = i * 2;
        face(a, a + 1, a + 3);
        face(a, a + 3, a + 2);
    }
    m->MarkChanged();
    return m;
}

// A fan round a middle vertex, elliptical when the radii differ: radius.x lies along x and
// radius.y along z.
MeshPtr WaterDisc(const Vector3& centre, const Vector2& radius) {
    auto m = std::make_shared<Mesh>();
    m->name = "Water";
    constexpr int kSegments = 40;
    auto vertex = [&](const Vector3& p) {
        m->positions.push_back(p);
        m->normals.push_back(math::kUp);
        m->uvs.push_back(Vector2(p.x - centre.x, p.z - centre.z) * 0.1f);
        m->colors.push_back(Color());
    };
    vertex(centre);
    for (int i = 0; i < kSegments; ++i) {
        const float t = 2.0f * math::kPi * float(i) / float(kSegments);
        vertex(centre + Vector3(std::cos(t) * radius.x, 0.0f, std::sin(t) * radius.y));
    }
    for (uint32_t i = 0; i < uint32_t(kSegments); ++i) {
        // Wound to face up: cross(b - a, c - a) points along +y.
        const uint32_t a = 1 + i, b = 1 + (i + 1) % uint32_t(kSegments);
        m->indices.insert(m->indices.end(), {0u, b, a});
    }
    m->MarkChanged();
    return m;
}

MeshPtr MistBanks(const std::vector<Lake>& lakes, int count, float height, uint32_t seed) {
    Dice dice(seed);
    auto m = std::make_shared<Mesh>();
    m->name = "Mist";
    // Also keeps the remainder in the loop from dividing by zero.
    if (lakes.empty()) return m;
    for (int i = 0; i < count; ++i) {
        // Deals the banks out in turn: five banks over two lakes give three to the first and two
        // to the second.
        const Lake& lake = lakes[size_t(i) % lakes.size()];
        // The square root spreads the banks evenly over the area instead of crowding them in the
        // middle; 0.8 keeps their centres away from the shore, though a wide sheet can still reach
        // past it.
        const float a = dice.Range(0, 2 * math::kPi), r = std::sqrt(dice.Next()) * 0.8f;
        const Vector3 at(lake.centre.x + std::cos(a) * r * lake.radius.x, lake.level - 0.1f,
                         lake.centre.y + std::sin(a) * r * lake.radius.y);
        // An upright sheet, wide and low, turned roughly to face the shore the player stands on.
        const float w = dice.Range(12.0f, 26.0f), h = height * dice.Range(1.2f, 2.2f);
        MeshPtr sheet = MeshBuilder::Quad(w, h);
        sheet->SetColor(Color(1.0f, 1.0f, 1.0f, dice.Range(0.5f, 1.0f)));
        m->Append(*sheet, Placed(at + Vector3(0, h * 0.5f, 0), dice.Range(-25.0f, 25.0f), Vector3(1)));
        // And a flat layer lying on the water under it.
        MeshPtr layer = MeshBuilder::Plane(w * 1.2f, w * 0.6f);
        layer->SetColor(Color(1.0f, 1.0f, 1.0f, 0.6f));
        m->Append(*layer, Placed(at + Vector3(0, 0.25f + height * 0.2f, 0), dice.Range(0, 360), Vector3(1)));
    }
    m->MarkChanged();
    return m;
}

MeshPtr HillRing(const Vector3& centre, const DistantHills& hills, uint32_t seed) {
    Dice dice(seed);
    auto m = std::make_shared<Mesh>();
    m->name = "DistantHills";
    // Pairs of radius and height in units of one, from the foot to the summit on the axis; the
    // hill's width and height scale them when it is placed. The mesa reaches full height at a
    // radius of 0.72 and is flat from there inwards. A shape that is neither "peak" nor "mesa"
    // keeps this rounded one.
    std::vector<Vector2> profile = {{1.0f, 0.0f}, {0.8f, 0.25f}, {0.5f, 0.7f}, {0.2f, 0.95f}, {0.0f, 1.0f}};
    if (hills.shape == "peak") profile = {{1.0f, 0.0f}, {0.62f, 0.3f}, {0.32f, 0.68f}, {0.1f, 0.95f}, {0.0f, 1.0f}};
    if (hills.shape == "mesa") profile = {{1.0f, 0.0f}, {0.92f, 0.12f}, {0.78f, 0.8f}, {0.72f, 1.0f}, {0.0f, 1.0f}};
    for (int i = 0; i < hills.count; ++i) {
        // Each hill keeps to its own slot and strays at most 0.3 of it either way. With 12 hills a
        // slot is 30 degrees, so neighbours are at least 12 degrees apart.
        float a = 2.0f * math::kPi * (float(i) + dice.Range(-0.3f, 0.3f)) / float(hills.count);
        float d = dice.Range(hills.inner, hills.outer);
        float w = dice.Range(hills.width.x, hills.width.y), h = dice.Range(hills.height.x, hills.height.y);
        MeshPtr hill = MeshBuilder::Lathe(profile, 9, true);
        // Done before the scaling, so the bumps grow with the hill.
        for (Vector3& p : hill->positions) p = Jitter(p, 0.12f, seed + uint32_t(i));
        hill->MakeFlat();
        hill->colors.resize(hill->positions.size());
        const Color colour = Mix(hills.colours[0], hills.colours[1], dice.Next());
        for (size_t v = 0; v + 2 < hill->positions.size(); v += 3) {
            float y = (hill->positions[v].y + hill->positions[v + 1].y + hill->positions[v + 2].y) / 3.0f;
            // y is still in units of one here, so a facet near the summit takes about half of the
            // top colour.
            Color c = Mix(colour, hills.top, y * 0.5f);
            hill->colors[v] = hill->colors[v + 1] = hill->colors[v + 2] = c;
        }
        m->Append(*hill, Placed(centre + Vector3(std::sin(a) * d, hills.base, std::cos(a) * d), dice.Range(0, 360), Vector3(w, h, w * 0.8f)));
    }
    m->MarkChanged();
    return m;
}

// Four to six flattened puffs round the cloud's own origin; the caller puts it in the sky. The
// white passed to Lump is only a filler that gives each vertex a colour to overwrite below.
MeshPtr Cloud(float size, uint32_t seed, const Color& bottom, const Color& top) {
    Dice dice(seed);
    auto m = std::make_shared<Mesh>();
    m->name = "Cloud";
    const int puffs = 4 + int(dice.Next() * 3.0f);
    for (int i = 0; i < puffs; ++i) {
        float r = size * dice.Range(0.25f, 0.45f);
        Vector3 at(size * dice.Range(-0.7f, 0.7f), size * dice.Range(0.0f, 0.15f), size * dice.Range(-0.25f, 0.25f));
        MeshPtr puff = Lump(r, 8, 5, 0.12f, seed + uint32_t(i), Color(), 0.0f, dice);
        m->Append(*puff, Placed(at, 0, Vector3(1.0f, 0.5f, 0.8f)));
    }
    // White on top, a soft blue-grey underneath (drawn unlit).
    float lo = 1e9f, hi = -1e9f;
    for (const Vector3& p : m->positions) {
        lo = std::min(lo, p.y);
        hi = std::max(hi, p.y);
    }
    for (size_t v = 0; v + 2 < m->positions.size(); v += 3) {
        float y = (m->positions[v].y + m->positions[v + 1].y + m->positions[v + 2].y) / 3.0f;
        // Measured over the whole cloud, so the shading runs on from puff to puff. The square root
        // keeps the dark part low: a quarter of the way up is already half way to the top colour.
        // The 1e-3 guards the division for a cloud with no height.
        Color c = Mix(bottom, top, std::sqrt(math::Clamp01((y - lo) / std::max(hi - lo, 1e-3f))));
        m->colors[v] = m->colors[v + 1] = m->colors[v + 2] = c;
    }
    m->MarkChanged();
    return m;
}

// The full zenith colour is reached at a sine of 0.45, about 27 degrees up, and half of it at
// about 6.5 degrees. Below the horizon the clamp holds the horizon colour.
Color SkyColour(const Color& horizon, const Color& zenith, float sinElevation) {
    return Mix(horizon, zenith, std::sqrt(std::clamp(sinElevation / 0.45f, 0.0f, 1.0f)));
}

MeshPtr SkyDome(float radius, const Color& horizon, const Color& zenith) {
    std::vector<Vector2> profile;
    // From a little below the horizon (hidden by the hills) up to the zenith.
    for (int k = 0; k <= 8; ++k) {
        // Nine rings from -10 to 90 degrees, 12.5 apart. The colours sit on these rings and blend
        // between them, at about 0.31 of the way to the zenith at 2.5 degrees, 0.76 at 15 and all
        // of it from 27.5, so changing the number of rings changes the gradient too.
        float e = (-10.0f + 100.0f * float(k) / 8.0f) * math::kDeg2Rad;
        profile.push_back({std::cos(e) * radius, std::sin(e) * radius});
    }
    // The cosine of 90 degrees is not exactly zero in floating point; this puts the last ring on
    // the axis and closes the top.
    profile.back().x = 0.0f;
    MeshPtr dome = MeshBuilder::Lathe(profile, 24, true);
    dome->name = "SkyDome";
    dome->colors.resize(dome->positions.size());
    // Height over radius is the sine of the elevation, because each ring lies on a sphere round
    // the dome's origin.
    for (size_t i = 0; i < dome->positions.size(); ++i) dome->colors[i] = SkyColour(horizon, zenith, dome->positions[i].y / radius);
    dome->MarkChanged();
    return dome;
}

}  // namespace fw::game::SceneryMeshes
