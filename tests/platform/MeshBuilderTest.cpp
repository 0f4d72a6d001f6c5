/*
 * Checks generated meshes by measuring them: volumes, areas, bounds, normals and edges are worked
 * out from the arrays and compared with hand-computed values or with another mesh of the same
 * ground. The closed shapes run through one parameterised test. The terrain tests build a whole
 * grid, cut it into pieces and compare the pieces with that grid through sorted lists, so the
 * order of pieces and triangles does not matter. The last tests cover sweeps and how a mesh's
 * version and bounds follow changes to its arrays.
 */
#include "platform/render/MeshBuilder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <set>

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

namespace fw {
namespace {

// The volume enclosed by a closed mesh; positive only when every face points outwards.
double SignedVolume(const Mesh& m) {
    double v = 0.0;
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const Vector3 &a = m.positions[m.indices[i]], &b = m.positions[m.indices[i + 1]],
                      &c = m.positions[m.indices[i + 2]];
        // Each triangle forms a tetrahedron with the origin, with volume a · (b × c) / 6, signed
        // by its winding. The parts outside the mesh cancel over a closed surface. Corners
        // (1,0,0), (0,1,0) and (0,0,1) give 1/6.
        v += double(math::Dot(a, math::Cross(b, c))) / 6.0;
    }
    return v;
}

// Fatal assertions need a function returning void, so this cannot hand back a result. The name
// goes into every message because several meshes share these checks.
void ExpectWellFormed(const Mesh& m, const std::string& name) {
    ASSERT_FALSE(m.positions.empty()) << name;
    ASSERT_EQ(m.indices.size() % 3, 0u) << name;
    ASSERT_EQ(m.normals.size(), m.positions.size()) << name;
    ASSERT_EQ(m.uvs.size(), m.positions.size()) << name;
    ASSERT_EQ(m.colors.size(), m.positions.size()) << name;
    // The face loop below reads positions and normals through these indices, so their range is
    // checked first.
    for (uint32_t i : m.indices) ASSERT_LT(i, m.positions.size()) << name;
    for (const Vector3& n : m.normals) ASSERT_NEAR(glm::length(n), 1.0f, 1e-4f) << name;
    // Every vertex normal leans the way its triangles face.
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        uint32_t a = m.indices[i], b = m.indices[i + 1], c = m.indices[i + 2];
        Vector3 face = math::Cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
        // A triangle squeezed to almost no area has no dependable direction, so its normals are
        // not judged. The length is twice the area.
        if (glm::length(face) < 1e-8f) continue;
        for (uint32_t v : {a, b, c}) ASSERT_GT(math::Dot(face, m.normals[v]), 0.0f) << name << " triangle " << i / 3;
    }
}

struct ClosedShape {
    const char* name;
    // A function rather than a finished mesh, so that building happens inside the running test and
    // not while the cases are being registered.
    std::function<MeshPtr()> build;
    double volume;       // expected enclosed volume
    double tolerance;    // relative
    Vector3 boundsSize;  // expected box size
};

class ClosedShapeTest : public ::testing::TestWithParam<ClosedShape> {};

TEST_P(ClosedShapeTest, FacesOutwardEnclosesItsVolumeAndKnowsItsBounds) {
    const ClosedShape& c = GetParam();
    MeshPtr m = c.build();
    ExpectWellFormed(*m, c.name);
    // The tolerance is a fraction of the volume: for the sphere, 0.02 of about 4.19 allows an
    // error of about 0.084.
    EXPECT_NEAR(SignedVolume(*m), c.volume, c.volume * c.tolerance) << c.name;
    Vector3 size = m->bounds().size();
    EXPECT_NEAR(size.x, c.boundsSize.x, 1e-3f) << c.name;
    EXPECT_NEAR(size.y, c.boundsSize.y, 1e-3f) << c.name;
    EXPECT_NEAR(size.z, c.boundsSize.z, 1e-3f) << c.name;
}

const double kPi = 3.14159265358979;
// A square with a notch: concave, so the triangulation has to be right for the volume to be.
const std::vector<Vector2> kNotched = {{0, 0}, {2, 0}, {2, 2}, {1.2f, 2}, {1.2f, 1}, {0.8f, 1}, {0.8f, 2}, {0, 2}};
// The 2 by 2 square has area 4, and the notch takes out 0.4 (from x = 0.8 to 1.2) by 1.
const double kNotchedArea = 4.0 - 0.4;

// Round shapes get looser tolerances because flat facets cut inside the true curve. A 64-sided
// prism of radius 1 has a base of about 3.1365 against pi, some 0.16 percent short and well within
// 0.01. Bevels also remove volume, hence 0.08 for those extrusions.
INSTANTIATE_TEST_SUITE_P(
    Builders, ClosedShapeTest,
    ::testing::Values(
        ClosedShape{"box", [] { return MeshBuilder::Box({2, 3, 4}); }, 24.0, 1e-5, {2, 3, 4}},
        ClosedShape{"cylinder", [] { return MeshBuilder::Cylinder(1.0f, 2.0f, 64); }, kPi * 2.0, 0.01, {2, 2, 2}},
        ClosedShape{"cone", [] { return MeshBuilder::Cone(1.0f, 3.0f, 64); }, kPi, 0.01, {2, 3, 2}},
        ClosedShape{"sphere", [] { return MeshBuilder::Sphere(1.0f, 48, 32); }, 4.0 / 3.0 * kPi, 0.02, {2, 2, 2}},
        ClosedShape{"extrusion", [] { return MeshBuilder::Extrude(kNotched, 0.5f); }, kNotchedArea * 0.5, 1e-4,
                    {2, 2, 0.5f}},
        ClosedShape{"bevelled extrusion", [] { return MeshBuilder::Extrude(kNotched, 0.5f, 0.05f); },
                    kNotchedArea * 0.5, 0.08, {2, 2, 0.5f}},
        ClosedShape{"clockwise outline", [] {
                        // The same outline walked backwards. Extrude has to give outward faces for
                        // either direction, or the signed volume would come out negative.
                        std::vector<Vector2> cw(kNotched.rbegin(), kNotched.rend());
                        return MeshBuilder::Extrude(cw, 0.5f, 0.05f);
                    },
                    kNotchedArea * 0.5, 0.08, {2, 2, 0.5f}},
        ClosedShape{"flat-shaded sphere", [] {
                        // Fewer segments than the smooth sphere lose more volume, so this case
                        // allows 0.05. The normals must still agree with the faces after MakeFlat.
                        auto m = MeshBuilder::Sphere(1.0f, 24, 16);
                        m->MakeFlat();
                        return m;
                    },
                    4.0 / 3.0 * kPi, 0.05, {2, 2, 2}},
        ClosedShape{"mirrored copy", [] {
                        auto m = std::make_shared<Mesh>();
                        // A negative scale mirrors the box and reverses the winding of its
                        // triangles. Append has to turn them round again, or the volume would read
                        // -2 instead of 2.
                        m->Append(*MeshBuilder::Box({1, 1, 1}), glm::scale(Matrix4(1.0f), Vector3(-2, 1, 1)));
                        return m;
                    },
                    2.0, 1e-5, {2, 1, 1}}),
    [](const auto& param) {
        // GoogleTest test names take only letters, digits and underscores, so "flat-shaded sphere"
        // becomes "flat_shaded_sphere".
        std::string n = param.param.name;
        for (char& ch : n) {
            if (ch == ' ' || ch == '-') ch = '_';
        }
        return n;
    });

TEST(MeshBuilderTest, ExtrusionFrontFacesTheCameraLookingAlongZ) {
    auto m = MeshBuilder::Extrude(kNotched, 0.2f, 0.02f);
    int front = 0, back = 0;
    for (const Vector3& n : m->normals) {
        // A comparison adds 0 or 1. The front is the side with normals towards -z, since a camera
        // looking along +z sees those faces. The 0.99 limit counts only normals within about 8
        // degrees of the axis, leaving out the steeper bevel.
        front += n.z < -0.99f;
        back += n.z > 0.99f;
    }
    EXPECT_GT(front, 0);
    EXPECT_EQ(front, back);
    // The depth of 0.2 is centred on z = 0, so the front lies at -0.1 and the bevel does not add
    // to the depth.
    EXPECT_NEAR(m->bounds().min().z, -0.1f, 1e-5f);
}

TEST(MeshBuilderTest, TriangulationCoversAConcaveOutlineExactly) {
    std::vector<uint32_t> tris = MeshBuilder::Triangulate(kNotched);
    // A simple outline of n corners splits into n - 2 triangles: 8 corners give 6 triangles and 18
    // indices.
    ASSERT_EQ(tris.size(), (kNotched.size() - 2) * 3);
    double area = 0;
    for (size_t i = 0; i < tris.size(); i += 3) {
        const Vector2 &a = kNotched[tris[i]], &b = kNotched[tris[i + 1]], &c = kNotched[tris[i + 2]];
        // The cross product is twice the signed area. Each one must be positive, so that an
        // inverted triangle cannot cancel surplus area elsewhere in the sum.
        double twice = double((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x));
        EXPECT_GT(twice, 0.0) << "every triangle counter-clockwise";
        area += twice * 0.5;
    }
    EXPECT_NEAR(area, kNotchedArea, 1e-5);
    EXPECT_TRUE(MeshBuilder::Triangulate({{0, 0}, {1, 1}}).empty());
}

TEST(MeshBuilderTest, TerrainFollowsItsHeightsAndFacesUp) {
    auto m = MeshBuilder::Terrain(8, 4, 16.0f, 8.0f, [](float x, float z) { return 0.1f * x + 0.05f * z; },
                                  [](float, float, float y) { return Color(y, 0.5f, 0.2f); });
    // Each side has one more vertex than cells, and neighbouring cells share theirs: 9 by 5
    // vertices for 8 by 4 cells.
    EXPECT_EQ(m->vertexCount(), 9u * 5u);
    EXPECT_EQ(m->triangleCount(), 8u * 4u * 2u);
    ExpectWellFormed(*m, "terrain");
    for (const Vector3& n : m->normals) EXPECT_GT(n.y, 0.9f);
    EXPECT_NEAR(m->bounds().min().x, -8.0f, 1e-5f);
    // The ground is centred on the origin, so x ends at 8 and z at 4. The height rises with both,
    // which puts the peak of 1.0 at that corner.
    EXPECT_NEAR(m->bounds().max().y, 0.1f * 8 + 0.05f * 4, 1e-5f);
    // The colour function receives the height as its third argument and uses it as red, so the two
    // must match at the last vertex.
    EXPECT_FLOAT_EQ(m->colors.back().r, m->positions.back().y);
}

// Every triangle of a mesh as its three corners (position, normal, uv, colour), in the mesh's order.
std::vector<std::array<float, 36>> Triangles(const Mesh& m) {
    std::vector<std::array<float, 36>> out;
    for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        std::array<float, 36> tri{};
        for (size_t k = 0; k < 3; ++k) {
            const uint32_t v = m.indices[t + k];
            const Vector3 &p = m.positions[v], &n = m.normals[v];
            const Vector2& uv = m.uvs[v];
            const Color& c = m.colors[v];
            // Twelve floats a corner, 36 a triangle. Indices are left out because the same corner
            // has different numbers in different meshes.
            const float corner[12] = {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y, c.r, c.g, c.b, c.a};
            std::copy(corner, corner + 12, tri.begin() + std::ptrdiff_t(k * 12));
        }
        out.push_back(tri);
    }
    return out;
}

TEST(MeshBuilderTest, TerrainPiecesHoldTheWholeGridsTrianglesWithItsNormals) {
    struct Case {
        int cellsX, cellsZ, perPiece;
        size_t pieces;
    };
    // The number of pieces rounds up on each side: 7 by 5 cells cut by 3 give 3 by 2, so 6 pieces.
    // A piece size beyond the grid, as in 5 by 5 cut by 10, gives a single piece.
    for (const Case& c : {Case{8, 4, 4, 2}, Case{7, 5, 3, 6}, Case{5, 5, 10, 1}, Case{6, 3, 1, 18}}) {
        SCOPED_TRACE(testing::Message() << c.cellsX << "x" << c.cellsZ << " by " << c.perPiece);
        // Bumpy, so that a piece that worked its normals out again would differ at its edges.
        auto whole = MeshBuilder::Terrain(c.cellsX, c.cellsZ, 14.0f, 10.0f, [](float x, float z) { return std::sin(x) * std::cos(z * 1.3f); },
                                          [](float x, float z, float y) { return Color(x * 0.1f, z * 0.1f, y, 1.0f); });
        const auto pieces = MeshBuilder::TerrainPieces(*whole, c.cellsX, c.cellsZ, c.perPiece);
        ASSERT_EQ(pieces.size(), c.pieces);
        std::vector<std::array<float, 36>> joined;
        for (const MeshPtr& piece : pieces) {
            ExpectWellFormed(*piece, "piece");
            const auto t = Triangles(*piece);
            joined.insert(joined.end(), t.begin(), t.end());
            // Extents are half sizes, hence the 0.5: with 8 cells over 14 metres and 4 to a piece,
            // the limit is 3.5.
            EXPECT_LE(piece->bounds().extents.x, 0.5f * 14.0f / float(c.cellsX) * float(c.perPiece) + 1e-4f) << "a piece is no wider than its cells";
        }
        auto expected = Triangles(*whole);
        // Cutting regroups the triangles, so both lists are sorted before comparing. The floats
        // must match exactly, which holds only if the pieces carry over the grid's values. Corner
        // order inside a triangle is not sorted, so a change of winding shows.
        std::sort(expected.begin(), expected.end());
        std::sort(joined.begin(), joined.end());
        EXPECT_EQ(joined, expected) << "the same triangles, corners and winding";
    }
    Mesh notAGrid;
    // A grid of 2 by 2 cells needs 3 by 3 vertices, and 5 cannot be one.
    notAGrid.positions.resize(5);
    EXPECT_TRUE(MeshBuilder::TerrainPieces(notAGrid, 2, 2, 1).empty()) << "a mesh not of that grid's size is not cut";
}

// A terrain piece's outline: the directed edges of its triangles that no triangle of the piece runs
// back along, as pairs of corner positions. Where two pieces meet, one's outline edges run back along
// the other's; an edge split by a vertex in the middle (a T-junction, a crack) would show here too.
std::vector<std::array<float, 6>> Outline(const Mesh& m) {
    std::set<std::pair<uint32_t, uint32_t>> edges;
    for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        // The modulo closes the triangle with the edge from its third corner to its first. Edges
        // go by vertex number, so neighbouring triangles must share vertices for an inner edge to
        // be recognised.
        for (size_t k = 0; k < 3; ++k) edges.insert({m.indices[t + k], m.indices[t + (k + 1) % 3]});
    }
    std::vector<std::array<float, 6>> out;
    for (const auto& [a, b] : edges) {
        // Two triangles with the same winding run along their shared edge in opposite directions,
        // so an edge with its reverse present lies inside the piece.
        if (edges.count({b, a})) continue;
        const Vector3 &p = m.positions[a], &q = m.positions[b];
        out.push_back({p.x, p.y, p.z, q.x, q.y, q.z});
    }
    // The set is ordered by vertex numbers, which differ between meshes. Sorting by position makes
    // two outlines comparable.
    std::sort(out.begin(), out.end());
    return out;
}

TEST(MeshBuilderTest, FarTerrainPiecesAreLighterAndMeetTheirNeighboursVertexForVertex) {
    struct Case {
        int cells, perPiece, step;
        float maxError;
        double mostTriangles;  // of the fine pieces', over all pieces
    };
    // 70 by 14 is the ranges' ground; pieces of uneven sizes, odd cell counts and pieces too small to
    // coarsen (kept as they are) around it; bounds on the error that keep some cells whole and the
    // coarse cells beside them fanned to their vertices.
    const float any = 1e30f;
    // The last number limits the share of triangles left. Merging cells 2 by 2 would leave a
    // quarter, and 0.35 leaves room for the extra triangles that join the coarse inside to the
    // full-detail edge. A limit of 1.0 allows a piece that stays as it was.
    for (const Case& c : {Case{70, 14, 2, any, 0.35}, Case{70, 14, 4, any, 0.25}, Case{11, 5, 2, any, 0.65}, Case{9, 4, 3, any, 0.8},
                          Case{5, 2, 2, any, 1.0}, Case{70, 14, 2, 0.08f, 0.85}, Case{70, 14, 4, 0.2f, 0.85}}) {
        SCOPED_TRACE(testing::Message() << c.cells << " cells by " << c.perPiece << ", every " << c.step << ", error " << c.maxError);
        auto whole = MeshBuilder::Terrain(c.cells, c.cells, 30.0f, 30.0f, [](float x, float z) { return std::sin(x * 0.7f) * std::cos(z * 0.9f); },
                                          [](float x, float z, float y) { return Color(x * 0.03f, z * 0.03f, y, 1.0f); });
        const auto fine = MeshBuilder::TerrainPieces(*whole, c.cells, c.cells, c.perPiece);
        const auto far = MeshBuilder::TerrainFarPieces(*whole, c.cells, c.cells, c.perPiece, c.step, c.maxError);
        ASSERT_EQ(far.size(), fine.size());
        // Every grid vertex by position, as (normal, uv, colour).
        std::map<std::array<float, 3>, std::array<float, 9>> grid;
        for (size_t v = 0; v < whole->positions.size(); ++v) {
            const Vector3 &p = whole->positions[v], &n = whole->normals[v];
            const Color& col = whole->colors[v];
            // Exact floats serve as the key. This works because a far piece must reuse grid
            // vertices unchanged; a position worked out afresh could differ in its last bit and
            // not be found.
            grid[{p.x, p.y, p.z}] = {n.x, n.y, n.z, whole->uvs[v].x, whole->uvs[v].y, col.r, col.g, col.b, col.a};
        }
        size_t fineTriangles = 0, farTriangles = 0;
        for (size_t i = 0; i < far.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "piece " << i);
            const Mesh &f = *fine[i], &l = *far[i];
            ExpectWellFormed(l, "far piece");
            fineTriangles += f.triangleCount();
            farTriangles += l.triangleCount();
            EXPECT_LE(l.triangleCount(), f.triangleCount());
            for (size_t v = 0; v < l.positions.size(); ++v) {
                const Vector3 &p = l.positions[v], &n = l.normals[v];
                const Color& col = l.colors[v];
                auto at = grid.find({p.x, p.y, p.z});
                ASSERT_NE(at, grid.end()) << "vertex " << v << " is not one of the grid's";
                const std::array<float, 9> kept = {n.x, n.y, n.z, l.uvs[v].x, l.uvs[v].y, col.r, col.g, col.b, col.a};
                EXPECT_EQ(kept, at->second) << "vertex " << v << " keeps the grid's normal, uv and colour";
            }
            // The same ground seen from above: every triangle faces up and they cover the fine piece's area.
            auto area = [](const Mesh& m) {
                double sum = 0.0;
                for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
                    const Vector3 &a = m.positions[m.indices[t]], &b = m.positions[m.indices[t + 1]], &d = m.positions[m.indices[t + 2]];
                    // The y part of the cross product is twice the triangle's area as seen from
                    // above, positive when it faces up.
                    const double up = double(math::Cross(b - a, d - a).y) * 0.5;
                    EXPECT_GT(up, 0.0) << "triangle " << t / 3 << " faces up";
                    sum += up;
                }
                return sum;
            };
            // With every triangle facing up, a hole would lower the sum and an overlap would raise
            // it.
            EXPECT_NEAR(area(l), area(f), 1e-3);
            EXPECT_EQ(Outline(l), Outline(f)) << "the far piece's edge runs through every vertex of the fine piece's edge, the same way";
            if (c.maxError < any) {
                // Over every grid vertex of the piece the far surface is within the bound.
                float worst = 0.0f;
                for (const Vector3& p : f.positions) {
                    for (size_t t = 0; t + 2 < l.indices.size(); t += 3) {
                        const Vector3 &a = l.positions[l.indices[t]], &b = l.positions[l.indices[t + 1]], &d = l.positions[l.indices[t + 2]];
                        // Weights of p in the triangle as seen from above, using x and z only. The
                        // divisor is twice the signed area in that view, so it is not zero for a
                        // triangle that faces up. At p = a they come to 1, 0 and 0.
                        const float den = (b.z - d.z) * (a.x - d.x) + (d.x - b.x) * (a.z - d.z);
                        const float wa = ((b.z - d.z) * (p.x - d.x) + (d.x - b.x) * (p.z - d.z)) / den;
                        const float wb = ((d.z - a.z) * (p.x - d.x) + (a.x - d.x) * (p.z - d.z)) / den;
                        const float wd = 1.0f - wa - wb;
                        // A negative weight means p lies outside. The small slack keeps points on
                        // an edge or corner from being missed through rounding.
                        if (std::min({wa, wb, wd}) < -1e-4f) continue;
                        // The weights blend the three corner heights into the far surface's height
                        // under p. One containing triangle is enough, since neighbours agree along
                        // a shared edge.
                        worst = std::max(worst, std::abs(wa * a.y + wb * b.y + wd * d.y - p.y));
                        break;
                    }
                }
                EXPECT_LE(worst, c.maxError + 1e-4f);
            }
        }
        EXPECT_LE(double(farTriangles), c.mostTriangles * double(fineTriangles)) << farTriangles << " of " << fineTriangles;
    }
}

TEST(MeshBuilderTest, SweepBuildsATubeAlongItsPath) {
    std::vector<Vector2> square = {{-0.1f, -0.1f}, {0.1f, -0.1f}, {0.1f, 0.1f}, {-0.1f, 0.1f}};
    auto m = MeshBuilder::Sweep(square, {{0, 0, 0}, {0, 0, 1}, {1, 0, 2}});
    ExpectWellFormed(*m, "sweep");
    // Two path segments, four sides and two triangles for each side. The ends stay open here.
    EXPECT_EQ(m->triangleCount(), 2u * 4u * 2u);
    // The tube keeps its width along the bend.
    EXPECT_NEAR(m->bounds().min().y, -0.1f, 1e-4f);
    EXPECT_NEAR(m->bounds().max().y, 0.1f, 1e-4f);
    // The path itself stops at x = 1, so the last ring, turned to follow the bend, has to reach
    // past it.
    EXPECT_GT(m->bounds().max().x, 1.0f);
}

TEST(MeshBuilderTest, ATaperedCappedSweepIsClosedAndNarrowsWhereItsScaleSaysSo) {
    std::vector<Vector2> square = {{-0.1f, -0.1f}, {0.1f, -0.1f}, {0.1f, 0.1f}, {-0.1f, 0.1f}};
    // One scale for each path point, and the final argument closes both ends, which the volume
    // check below needs.
    auto m = MeshBuilder::Sweep(square, {{0, 0, 0}, {0, 0, 1}, {0, 0, 2}}, {{1, 1}, {1, 1}, {0.5f, 0.25f}}, true);
    ExpectWellFormed(*m, "tapered sweep");
    EXPECT_EQ(m->triangleCount(), 2u * 4u * 2u + 2u * 2u);
    // Closed, every face outwards: a full box, then the integral of 0.04 (1 - t/2)(1 - 3t/4) over the taper.
    EXPECT_NEAR(SignedVolume(*m), 0.04 + 0.02, 1e-5);
    double endX = 0.0;
    for (const Vector3& p : m->positions) {
        // The farthest corner of the end ring is 0.1 × 0.5 + 0.1 × 0.25 = 0.075 when both
        // distances are added. The sum comes out the same whichever axis takes which scale.
        if (p.z > 1.99f) endX = std::max(endX, double(std::abs(p.x)) + std::abs(p.y));
    }
    EXPECT_NEAR(endX, 0.05 + 0.025, 1e-4);
}

TEST(MeshBuilderTest, ChangingTheArraysBumpsTheVersionAndBounds) {
    auto m = MeshBuilder::Box();
    uint64_t v = m->version();
    for (Vector3& p : m->positions) p *= 3.0f;
    // The arrays are public and can be edited freely, so the mesh learns of the edit through this
    // call. The default box reaches 0.5 from its centre, 1.5 after scaling.
    m->MarkChanged();
    EXPECT_GT(m->version(), v);
    EXPECT_NEAR(m->bounds().extents.x, 1.5f, 1e-6f);
}

// Append widens the bounds by the new corners only; they must come out as a full look at every
// corner would find them, also over corners that were pushed without a mark.
TEST(MeshBuilderTest, AppendingKeepsTheBoundsOfEveryCorner) {
    Mesh built;
    const auto box = MeshBuilder::Box({1, 1, 1});
    for (int i = 0; i < 5; ++i) {
        built.Append(*box, glm::translate(Matrix4(1.0f), Vector3(float(i) * 2.0f, -float(i), 0.5f * float(i))));
        if (i == 2) built.positions.push_back({-7.0f, 9.0f, 0.0f});  // unmarked: the next Append sees it
    }
    // Kept as a copy before MarkChanged, so that the bounds grown step by step can be compared
    // with those found afterwards.
    const Bounds appended = built.bounds();
    const uint64_t version = built.version();
    built.MarkChanged();
    EXPECT_GT(version, 1u);
    EXPECT_EQ(appended.min(), built.bounds().min());
    EXPECT_EQ(appended.max(), built.bounds().max());
    // The loose corner sets x = -7 here and y = 9 in the maximum. The rest come from the boxes:
    // the last is centred at (8, -4, 2), giving -4.5, 8.5 and 2.5, and the first gives z = -0.5.
    EXPECT_EQ(appended.min(), Vector3(-7.0f, -4.5f, -0.5f));
    EXPECT_EQ(appended.max(), Vector3(8.5f, 9.0f, 2.5f));
}

}  // namespace
}  // namespace fw
