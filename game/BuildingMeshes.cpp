/*
 * Builds field walls, hay rolls and structures out of many small coloured boxes and cylinders,
 * appending them to a caller's mesh. AddStructure seeds one Dice, places a frame at the foot and
 * picks a builder by the structure's kind; the builders work in that local frame, mostly through
 * Stone and TurnedStone. Their random choices come from the one Dice passed along, so adding or
 * removing a draw changes what is drawn after it. CollisionBlocks separately reduces the same
 * structure to one or two plain boxes. It repeats some of the builders' proportions as its own
 * numbers, so a change to a shape has to be made in both places.
 */
#include "game/BuildingMeshes.h"

#include <algorithm>
#include <cmath>

#include "game/MeshDice.h"
#include "game/RangeLayout.h"
#include "game/SceneryMeshes.h"
#include "platform/render/MeshBuilder.h"

namespace fw::game::BuildingMeshes {
namespace {

using namespace mesh_dice;

constexpr float kCourse = 0.7f;  // metres: the height of a course of stones

const Color kStone[2] = {Color::Hex(0xB3A893), Color::Hex(0x948A78)};
const Color kMoss = Color::Hex(0x6F7B4A);
const Color kStraw[2] = {Color::Hex(0xDDB85E), Color::Hex(0xC9A24C)};

// A structure's frame: its foot's middle at the origin, its width along x, its face towards -z.
Matrix4 Frame(const Vector3& foot, float yaw) { return Placed(foot, yaw, Vector3(1.0f)); }

// A rough-cut block: a box whose corners are nudged a little, in one colour, flat-shaded.
void Stone(Mesh& out, const Matrix4& frame, const Vector3& centre, const Vector3& size, const Color& colour, float rough,
           uint32_t seed) {
    MeshPtr box = MeshBuilder::Box(size);
    if (rough > 0.0f) {
        // Jitter is given the corner's place within the box, before the box is moved, so the seed
        // is what can tell two stones of equal size apart.
        for (Vector3& p : box->positions) p = Jitter(p, rough, seed);
        box->MakeFlat();
    }
    box->SetColor(colour);
    out.Append(*box, frame * glm::translate(Matrix4(1.0f), centre));
}

// A block turned about z (for the stones of an arch), centred at centre.
void TurnedStone(Mesh& out, const Matrix4& frame, const Vector3& centre, float turnDegrees, const Vector3& size,
                 const Color& colour) {
    MeshPtr box = MeshBuilder::Box(size);
    box->SetColor(colour);
    // Read right to left: the block turns about its own middle, then moves to centre, then goes
    // into the frame. Swapping the first two would swing it round the frame's origin instead.
    out.Append(*box, frame * glm::translate(Matrix4(1.0f), centre) * glm::rotate(Matrix4(1.0f), turnDegrees * math::kDeg2Rad, math::kForward));
}

// Takes two draws whatever the course. The moss limit falls from 0.35 on course 0 to 0.23 and
// 0.11, and from course 3 up it is clamped to none, so callers pass 3 or 9 for bare stone.
Color StoneColour(Dice& dice, int course) {
    Color c = Mix(kStone[0], kStone[1], dice.Next());
    // The lowest courses are greener with moss.
    return Mix(c, kMoss, std::max(0.0f, 0.35f - 0.12f * float(course)) * dice.Range(0.5f, 1.0f));
}

// The broken top of a ruin: how high it still stands at u (0..1 along it).
struct Skyline {
    // ruin is the largest share of the height that can be lost; p1 to p3 are random phases that
    // give each skyline its own outline. Constructing one takes three draws.
    float height, ruin, p1, p2, p3;
    Skyline(float h, float r, Dice& dice)
        : height(h), ruin(r), p1(dice.Range(0, 6.28f)), p2(dice.Range(0, 6.28f)), p3(dice.Range(0, 6.28f)) {}
    float At(float u) const {
        // The three waves add up to at most 0.5 either way, so n stays within 0..1. With height 4
        // and ruin 0.5 the top wanders between 2 and 4.
        const float n = 0.5f + 0.28f * std::sin(u * 7.1f + p1) + 0.16f * std::sin(u * 17.3f + p2) + 0.06f * std::sin(u * 41.0f + p3);
        return height * (1.0f - ruin * std::clamp(n, 0.0f, 1.0f));
    }
};

void RuinWall(Mesh& out, const Structure& s, const Matrix4& frame, float sunk, Dice& dice, uint32_t seed) {
    const float w = s.size.x, h = s.size.y, d = s.size.z;
    const Skyline top(h, s.ruin, dice);
    // The height is split into whole, equal courses close to kCourse: a 2 m wall gives round(2.86)
    // = 3 courses of 0.67 m.
    const int courses = std::max(1, int(std::round(h / kCourse)));
    const float course = h / float(courses);
    for (int c = 0; c < courses; ++c) {
        // Only the bottom course reaches down by sunk, and its top stays where it was. With
        // courses of 0.7 and sunk 0.3 it runs from -0.3 to 0.7, so the courses above are
        // unaffected.
        const float y0 = float(c) * course - (c == 0 ? sunk : 0.0f), tall = course + (c == 0 ? sunk : 0.0f);
        // Odd courses start 0.55 before the wall's end and are clipped to it, so their first stone
        // is shorter and the upright joints don't line up with the course below.
        float x = -0.5f * w - (c % 2 ? 0.55f : 0.0f);
        // The 0.05 left over avoids a sliver at the end: a stone is cut 0.04 narrower than its
        // slot, so a smaller slot could give it no width at all.
        while (x < 0.5f * w - 0.05f) {
            const float x0 = std::max(x, -0.5f * w), x1 = std::min(x + dice.Range(1.0f, 1.8f), 0.5f * w);
            // Move on before the test below can skip the stone, or the loop would try the same
            // place again.
            x = x1;
            const float mid = 0.5f * (x0 + x1);
            // The bottom course is kept however ruined the wall is. Above it a stone stands if its
            // top edge is under the skyline at its middle, with mid / w + 0.5 turning -w/2..w/2
            // into 0..1.
            if (c > 0 && float(c + 1) * course > top.At(mid / w + 0.5f)) continue;  // broken away
            Stone(out, frame, {mid, y0 + tall * 0.5f, dice.Range(-0.04f, 0.04f)},
                  {x1 - x0 - 0.04f, tall - 0.03f, d * dice.Range(0.9f, 1.0f)}, StoneColour(dice, c), 0.05f, seed + uint32_t(c * 131) + uint32_t(x * 7));
        }
    }
    // Battlements where a wall that has begun to crumble still stands whole; a wall of ruin 0 is a
    // flat-topped stub (a board can stand on it).
    if (s.ruin > 0.0f && s.ruin < 0.35f) {
        for (float x = -0.5f * w + 0.4f; x < 0.5f * w - 0.3f; x += 1.6f) {
            if (top.At((x + 0.4f) / w + 0.5f) < h - 0.01f) continue;
            // Teeth 0.8 wide at a pitch of 1.6 leave gaps as wide as themselves; a centre at h +
            // 0.3 rests a 0.6 high tooth on the wall's top.
            Stone(out, frame, {x + 0.4f, h + 0.3f, 0.0f}, {0.8f, 0.6f, d * 0.95f}, StoneColour(dice, 9), 0.04f, seed + uint32_t(x * 13 + 500));
        }
    }
}

// Lays rings of straight blocks round a circle whose diameter is size.x; size.z is not used, and
// CollisionBlocks likewise takes size.x both ways.
void RuinTower(Mesh& out, const Structure& s, const Matrix4& frame, float sunk, Dice& dice, uint32_t seed) {
    const float r = 0.5f * s.size.x, h = s.size.y, thick = std::min(0.8f, r * 0.4f);
    const Skyline top(h, s.ruin, dice);
    const int courses = std::max(1, int(std::round(h / 0.9f)));
    const float course = h / float(courses);
    // About 1.6 m of circumference to a block, and never fewer than 8: a radius of 3 gives
    // round(11.8) = 12.
    const int around = std::max(8, int(std::round(2.0f * math::kPi * r / 1.6f)));
    // The chord is the straight distance between neighbouring joints on the outer circle; the
    // extra 0.02 makes blocks overlap a little. Radius 3 with 12 blocks gives 1.55 + 0.02.
    const float step = 360.0f / float(around), chord = 2.0f * r * std::sin(math::kPi / float(around)) + 0.02f;
    for (int c = 0; c < courses; ++c) {
        const float y0 = float(c) * course - (c == 0 ? sunk : 0.0f), tall = course + (c == 0 ? sunk : 0.0f);
        for (int i = 0; i < around; ++i) {
            const float a = (float(i) + (c % 2 ? 0.5f : 0.0f)) * step;
            if (c > 0 && float(c + 1) * course > top.At(a / 360.0f)) continue;
            const float rad = a * math::kDeg2Rad;
            // Angle 0 is the -z face. The block's middle is set in by half its thickness so its
            // outer face touches the radius, and the turn of -a points its depth along the radius.
            const Matrix4 at = frame * Placed({std::sin(rad) * (r - thick * 0.5f), 0.0f, -std::cos(rad) * (r - thick * 0.5f)}, -a, Vector3(1));
            Stone(out, at, {0.0f, y0 + tall * 0.5f, 0.0f}, {chord, tall - 0.03f, thick}, StoneColour(dice, c), 0.04f,
                  seed + uint32_t(c * 97 + i));
        }
    }
    // Arrow slits towards the range.
    for (float y = 2.2f; y < top.At(0.0f) - 1.0f; y += 2.6f) {
        // A slit is a thin dark panel standing just proud of the face, not a hole. The loop's
        // limit keeps its middle over 1 m below the skyline there: a 6 m tower of ruin 0 gets
        // slits at 2.2 and 4.8.
        Stone(out, frame, {0.0f, y, -r - 0.01f}, {0.16f, 0.9f, 0.06f}, Color::Hex(0x2E2824), 0.0f, 0);
    }
}

void RuinArch(Mesh& out, const Structure& s, const Matrix4& frame, float sunk, Dice& dice, uint32_t seed) {
    const float w = s.size.x, h = s.size.y, d = s.size.z;
    // CollisionBlocks repeats this pier width, so change both together. With w = 4 the pier is 0.8
    // and the radius 1.2; with h = 4 the arch then springs at 4 - 1.2 - 0.7 = 2.1.
    const float pier = std::max(0.8f, w * 0.18f), radius = std::max(0.5f, 0.5f * w - pier);
    const float spring = std::max(1.0f, h - radius - 0.7f);
    // A copy lets the piers be built by RuinWall at their own size; ruin 0 there means a flat top
    // with no battlements for the arch to rest on.
    Structure side = s;
    side.size = {pier, spring, d};
    side.ruin = 0.0f;
    for (float sign : {-1.0f, 1.0f}) {
        RuinWall(out, side, frame * glm::translate(Matrix4(1.0f), Vector3(sign * (0.5f * w - 0.5f * pier), 0, 0)), sunk, dice,
                 seed + (sign > 0 ? 1u : 2u));
    }
    // The voussoirs round the opening, a few missing where the arch is broken.
    const int stones = 11;
    for (int i = 0; i < stones; ++i) {
        // The two stones next to each pier are kept. The draw comes before the index test, so when
        // ruin is above 0 every stone uses one, kept or not.
        if (s.ruin > 0.0f && dice.Next() < s.ruin * 0.4f && i > 1 && i < stones - 2) continue;
        const float a = math::kPi * (float(i) + 0.5f) / float(stones);
        const float rr = radius + 0.35f;
        TurnedStone(out, frame, {-std::cos(a) * rr, spring + std::sin(a) * rr, 0.0f}, 90.0f - a * math::kRad2Deg,
                    {0.7f, math::kPi * rr / float(stones) - 0.04f, d}, StoneColour(dice, 3));
    }
}

void Barn(Mesh& out, const Structure& s, const Matrix4& frame, float sunk, Dice& dice) {
    // The walls take 0.55 of the height and the gables the rest. CollisionBlocks uses the same
    // share.
    const float w = s.size.x, h = s.size.y, d = s.size.z, wall = h * 0.55f;
    const Color red = Color::Hex(0xA3473A), darkRed = Color::Hex(0x7E3128), trim = Color::Hex(0xE6DCC8);
    const Color roof[2] = {Color::Hex(0x5C4B43), Color::Hex(0x4E3F38)};
    // Runs from -sunk up to wall: with wall 3.3 and sunk 0.5 the box is 3.8 tall, centred at 1.4.
    Stone(out, frame, {0.0f, 0.5f * (wall - sunk), 0.0f}, {w, wall + sunk, d}, red, 0.0f, 0);
    // Boards up the walls, a shade apart.
    for (float x = -0.5f * w + 0.25f; x < 0.5f * w; x += 0.5f) {
        for (float side : {-1.0f, 1.0f}) {
            Stone(out, frame, {x, 0.5f * wall, side * (0.5f * d + 0.01f)}, {0.05f, wall, 0.03f}, Shade(darkRed, dice.Range(0.95f, 1.1f)), 0.0f, 0);
        }
    }
    for (float z = -0.5f * d + 0.25f; z < 0.5f * d; z += 0.5f) {
        for (float side : {-1.0f, 1.0f}) {
            Stone(out, frame, {side * (0.5f * w + 0.01f), 0.5f * wall, z}, {0.03f, wall, 0.05f}, Shade(darkRed, dice.Range(0.95f, 1.1f)), 0.0f, 0);
        }
    }
    // White corner posts and the big door with its cross braces.
    for (float x : {-0.5f * w, 0.5f * w}) {
        for (float z : {-0.5f * d, 0.5f * d}) Stone(out, frame, {x, 0.5f * wall, z}, {0.22f, wall, 0.22f}, trim, 0.0f, 0);
    }
    const float doorW = w * 0.42f, doorH = wall * 0.82f, front = -0.5f * d - 0.03f;
    // The door is layered outwards from front: this panel, then the posts and lintel 0.02 further,
    // then the braces at 0.03, so their faces don't share a plane and flicker.
    Stone(out, frame, {0.0f, 0.5f * doorH, front}, {doorW, doorH, 0.05f}, Color::Hex(0x6A2C23), 0.0f, 0);
    for (float sign : {-1.0f, 1.0f}) {
        TurnedStone(out, frame, {0.0f, 0.5f * doorH, front - 0.03f}, sign * std::atan2(doorH, doorW) * math::kRad2Deg,
                    {std::sqrt(doorW * doorW + doorH * doorH) - 0.2f, 0.14f, 0.04f}, trim);
    }
    for (float x : {-0.5f * doorW, 0.5f * doorW}) Stone(out, frame, {x, 0.5f * doorH, front - 0.02f}, {0.14f, doorH, 0.05f}, trim, 0.0f, 0);
    Stone(out, frame, {0.0f, doorH, front - 0.02f}, {doorW + 0.14f, 0.14f, 0.05f}, trim, 0.0f, 0);
    // The gables, front and back.
    const float rise = h - wall;
    for (float z : {-0.5f * d - 0.005f, 0.5f * d + 0.005f}) {
        Mesh gable;
        const Vector3 a(-0.5f * w, wall, z), b(0.5f * w, wall, z), c(0.0f, h, z);
        const Vector3 n = z < 0.0f ? math::kBack : math::kForward;
        gable.positions = {a, b, c};
        gable.normals = {n, n, n};
        gable.uvs = {Vector2(0), Vector2(0), Vector2(0)};
        gable.colors = {red, red, red};
        // The corner order is reversed for the front gable so that both triangles wind
        // anticlockwise seen from outside, in agreement with their normals.
        gable.indices = z < 0.0f ? std::vector<uint32_t>{0, 2, 1} : std::vector<uint32_t>{0, 1, 2};
        out.Append(gable, frame);
        // The hay loft's door under the ridge.
        if (z < 0.0f) {
            Stone(out, frame, {0.0f, wall + rise * 0.35f, z - 0.02f}, {w * 0.16f, rise * 0.4f, 0.04f}, Color::Hex(0x5E2820), 0.0f, 0);
        }
    }
    // The roof: two slopes of shingle rows, overhanging the walls.
    const float slope = std::atan2(rise, 0.5f * w) * math::kRad2Deg, length = std::sqrt(rise * rise + 0.25f * w * w) + 0.5f;
    for (float sign : {-1.0f, 1.0f}) {
        const int rows = 4;
        for (int i = 0; i < rows; ++i) {
            // length holds 0.5 more than the slope itself; taking off 0.25 puts half of that past
            // the ridge and half past the eaves. For w = 8 and rise 3 the slope is 5, and the rows
            // cover -0.25 to 5.25.
            const float along = (float(i) + 0.5f) / float(rows) * length - 0.25f;  // from the ridge down
            const float rad = slope * math::kDeg2Rad;
            const Vector3 centre(sign * std::cos(rad) * along, h + 0.1f - std::sin(rad) * along, 0.0f);
            TurnedStone(out, frame, centre, -sign * slope, {length / float(rows) + 0.02f, 0.16f, d + 0.7f}, roof[i % 2]);
        }
    }
}

// Piles jittered seven-sided slabs, narrowing upwards, then scatters three rocks round the foot.
// flatTop turns the last slab into a level, slightly overhanging cap.
void RockStack(Mesh& out, const Structure& s, const Matrix4& frame, float sunk, Dice& dice, uint32_t seed, bool flatTop) {
    const float w = s.size.x, h = s.size.y, d = s.size.z;
    const int slabs = std::max(2, int(std::round(h / 2.2f)));
    const float each = h / float(slabs);
    const bool grey = s.stone == "grey";
    const Color strata[3] = {grey ? Color::Hex(0x8F8D86) : Color::Hex(0xB8694A), grey ? Color::Hex(0xA09D94) : Color::Hex(0xCB8558),
                             grey ? Color::Hex(0x7E7C77) : Color::Hex(0xA35A40)};
    for (int i = 0; i < slabs; ++i) {
        const float y0 = float(i) * each - (i == 0 ? sunk : 0.0f), tall = each + (i == 0 ? sunk : 0.0f);
        const bool cap = flatTop && i == slabs - 1;
        const float shrink = cap ? 1.05f : 1.0f - 0.08f * float(i) * dice.Range(0.3f, 1.0f);
        // A slab of unit size, so the scale below gives it its real measures. The jitter is
        // applied before that scale and grows with the slab.
        MeshPtr slab = MeshBuilder::Cylinder(0.5f, 1.0f, 7);
        for (Vector3& p : slab->positions) {
            Vector3 q = Jitter(p, 0.16f, seed + uint32_t(i) * 11u);
            // Tests the corner before jitter, so the whole upper rim is levelled. Once scaled it
            // lies at the structure's full height, where the top of the collision block is.
            if (cap && p.y > 0.0f) q.y = 0.5f;  // a flat top to stand a board on
            p = q;
        }
        slab->MakeFlat();
        // Sized after MakeFlat, which leaves three vertices of its own to each triangle; the loop
        // below relies on that to give a face one shade.
        slab->colors.resize(slab->positions.size());
        const Color band = strata[(i + int(seed)) % 3];
        for (size_t v = 0; v + 2 < slab->positions.size(); v += 3) {
            // Faces turned within about 45 degrees of straight up are lightened as if by the sky;
            // the others vary by up to 8 percent.
            const float shade = slab->normals[v].y > 0.7f ? 1.12f : 1.0f + dice.Range(-0.08f, 0.08f);
            slab->colors[v] = slab->colors[v + 1] = slab->colors[v + 2] = Shade(band, shade);
        }
        const Vector3 offset(dice.Range(-0.05f, 0.05f) * w, y0 + 0.5f * tall, dice.Range(-0.05f, 0.05f) * d);
        out.Append(*slab, frame * glm::translate(Matrix4(1.0f), offset) * glm::scale(Matrix4(1.0f), Vector3(w * shrink, tall, d * shrink)));
    }
    // Scree at the foot.
    for (int i = 0; i < 3; ++i) {
        const float a = dice.Range(0, 2 * math::kPi);
        // Taken through the frame here because AddRock is handed a position and no frame. At 0.55
        // of the width and depth the rocks lie round the edge of the stack.
        const Vector3 at = Vector3(frame * Vector4(std::cos(a) * 0.55f * w, -0.1f, std::sin(a) * 0.55f * d, 1.0f));
        SceneryMeshes::AddRock(out, at, dice.Range(0.6f, 1.3f), grey ? "grey" : "sand", seed * 7u + uint32_t(i));
    }
}

// Fills the size with whole bales, so the stack only approximates it: 3.2 by 2.1 by 1.4 becomes 3
// along, 4 high and 3 deep. It takes no sunk and starts at the foot.
void Haystack(Mesh& out, const Structure& s, const Matrix4& frame, Dice& dice) {
    const Vector3 bale(1.0f, 0.5f, 0.5f);
    const int nx = std::max(1, int(std::round(s.size.x / bale.x))), ny = std::max(1, int(std::round(s.size.y / bale.y)));
    const int nz = std::max(1, int(std::round(s.size.z / bale.z)));
    for (int y = 0; y < ny; ++y) {
        // Integer division drops one bale every second layer: a row of 3 goes 3, 3, 2, 2, 1 and
        // then stays at 1.
        const int across = std::max(1, nx - y / 2);  // each layer a little narrower
        for (int z = 0; z < nz; ++z) {
            for (int x = 0; x < across; ++x) {
                const Vector3 c((float(x) - 0.5f * float(across - 1)) * bale.x + (y % 2 ? 0.15f : 0.0f), (float(y) + 0.5f) * bale.y,
                                (float(z) - 0.5f * float(nz - 1)) * bale.z);
                Stone(out, frame, c, bale - Vector3(0.03f), Mix(kStraw[0], kStraw[1], dice.Next()), 0.0f, 0);
                for (float t : {-0.25f, 0.25f}) {  // the twine round it
                    // The bale was cut 0.03 short and the twine 0.01, so the twine stands out 1 cm
                    // all round.
                    Stone(out, frame, c + Vector3(t, 0.0f, 0.0f), {0.03f, bale.y - 0.01f, bale.z - 0.01f}, Color::Hex(0x8A6A3A), 0.0f, 0);
                }
            }
        }
    }
}

}  // namespace

void AddStoneWall(Mesh& out, const Vector3& from, const Vector3& to, const HeightAt& ground, uint32_t seed) {
    Dice dice(seed);
    const Vector3 d = to - from;
    const float length = glm::length(Vector2(d.x, d.z));
    // Also keeps the division by length below sound and leaves room for the 0.1 margins at both
    // ends.
    if (length < 0.1f) return;
    // Turns a stone's z along the wall, which is why its length is the z of size below.
    const float yaw = std::atan2(d.x, d.z) * math::kRad2Deg;
    // Two rough courses and a row of upright capstones, each stone on the ground where it lies.
    for (int course = 0; course < 3; ++course) {
        float along = course == 1 ? -0.2f : 0.0f;
        while (along < length) {
            const float stone = course == 2 ? dice.Range(0.25f, 0.35f) : dice.Range(0.35f, 0.6f);
            // Holds the last stone's middle 0.1 inside the end: on a 5 m wall a 0.5 stone starting
            // at 4.9 is centred at 4.9, not 5.15.
            const float mid = std::min(along + stone * 0.5f, length - 0.1f);
            along += stone;
            const Vector3 p = from + d * (std::max(mid, 0.1f) / length);
            // Heights are of the stones' middles. The lowest course runs from -0.04 to 0.28 and
            // the next from 0.26, so the courses bed into the ground and each other.
            const float y = ground(p.x, p.z) + (course == 0 ? 0.12f : course == 1 ? 0.42f : 0.74f);
            const Vector3 size = course == 2 ? Vector3(0.5f, 0.34f, stone - 0.03f) : Vector3(0.62f, 0.32f, stone - 0.03f);
            Stone(out, Placed({p.x, y, p.z}, yaw, Vector3(1)), math::kZero, size, StoneColour(dice, course), 0.06f,
                  seed * 31u + uint32_t(along * 50.0f) + uint32_t(course));
        }
    }
}

void AddHayBale(Mesh& out, const Vector3& base, float scale, float yaw, uint32_t seed) {
    Dice dice(seed);
    const float r = 0.6f * scale, len = 1.2f * scale;
    MeshPtr roll = MeshBuilder::Cylinder(r, len, 12);
    roll->colors.resize(roll->positions.size());
    const Color straw = Mix(kStraw[0], kStraw[1], dice.Next());
    for (size_t i = 0; i < roll->positions.size(); ++i) {
        // The flat ends show the rolled layers as darker rings.
        const bool end = std::abs(roll->normals[i].y) > 0.9f;
        const float ring = glm::length(Vector2(roll->positions[i].x, roll->positions[i].z)) / r;
        roll->colors[i] = end ? Shade(straw, 0.82f + 0.1f * std::sin(ring * 18.0f)) : straw;
    }
    Matrix4 m = Placed(base + Vector3(0.0f, r - 0.03f, 0.0f), yaw, Vector3(1.0f));
    // Multiplied on the right, so it acts first: the cylinder's upright axis is laid along x, and
    // then yaw turns it.
    m = glm::rotate(m, 0.5f * math::kPi, math::kForward);
    out.Append(*roll, m);
}

// A kind not named here adds nothing to the mesh, although CollisionBlocks still returns a
// wall-like box for it.
void AddStructure(Mesh& out, const Structure& s, const Vector3& foot, float sunk, uint32_t seed) {
    Dice dice(seed);
    const Matrix4 frame = Frame(foot, s.yaw);
    if (s.kind == "wall") RuinWall(out, s, frame, sunk, dice, seed);
    if (s.kind == "tower") RuinTower(out, s, frame, sunk, dice, seed);
    if (s.kind == "arch") RuinArch(out, s, frame, sunk, dice, seed);
    if (s.kind == "barn") Barn(out, s, frame, sunk, dice);
    if (s.kind == "cliff") RockStack(out, s, frame, sunk, dice, seed, false);
    if (s.kind == "ledge") RockStack(out, s, frame, sunk, dice, seed, true);
    if (s.kind == "haystack") Haystack(out, s, frame, dice);
}

std::vector<Block> CollisionBlocks(const Structure& s, const Vector3& foot, float sunk) {
    const Matrix4 frame = Frame(foot, s.yaw);
    // Carries a foot point out of the structure's frame; the sizes stay in that frame, so whoever
    // uses a block must apply the yaw.
    auto at = [&](float x, float y, float z) { return Vector3(frame * Vector4(x, y, z, 1.0f)); };
    const Vector3 size = s.size;
    // One flat height stands in for the broken skyline: 5 m at ruin 0.5 gives 4.25, while the
    // drawn top varies from 2.5 to 5.
    const float standing = size.y * (1.0f - 0.3f * s.ruin);
    if (s.kind == "arch") {
        const float pier = std::max(0.8f, size.x * 0.18f);
        // One box to a pier, so the opening stays passable; the ring of stones above has no block
        // of its own. Starting at -sunk and adding sunk to the height leaves the top unchanged.
        return {{at(-0.5f * size.x + 0.5f * pier, -sunk, 0.0f), {pier, size.y * 0.7f + sunk, size.z}},
                {at(0.5f * size.x - 0.5f * pier, -sunk, 0.0f), {pier, size.y * 0.7f + sunk, size.z}}};
    }
    if (s.kind == "barn") {
        const float wall = size.y * 0.55f;
        // The second box, 0.55 of the width, roughly fills the space under the sloping roof up to
        // the ridge.
        return {{at(0.0f, -sunk, 0.0f), {size.x, wall + sunk, size.z}},
                {at(0.0f, wall, 0.0f), {size.x * 0.55f, size.y - wall, size.z}}};
    }
    if (s.kind == "tower") return {{at(0.0f, -sunk, 0.0f), {size.x * 0.85f, standing + sunk, size.x * 0.85f}}};
    if (s.kind == "cliff" || s.kind == "ledge") return {{at(0.0f, -sunk, 0.0f), {size.x * 0.9f, size.y + sunk, size.z * 0.9f}}};
    if (s.kind == "haystack") return {{at(0.0f, 0.0f, 0.0f), size}};
    return {{at(0.0f, -sunk, 0.0f), {size.x, standing + sunk, size.z}}};
}

}  // namespace fw::game::BuildingMeshes
