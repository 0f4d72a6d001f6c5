// Scenery in pieces by where it stands: one piece per cell with enough in it, the small cells of a
// row together, a far mesh only where it leaves something out; and the far trees, standing where the
// near ones stand with fewer facets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/SceneryMeshes.h"
#include "game/SceneryPieces.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/render/MeshRenderer.h"

namespace fw::game {
namespace {

// One flat triangle at the foot, into the near mesh and (when kept) the far one.
void Put(SceneryPieces& pieces, const Vector3& foot, bool keptFar) {
    for (Mesh* m : {&pieces.Near(foot), keptFar ? &pieces.Far(foot) : nullptr}) {
        if (!m) continue;
        const uint32_t i = uint32_t(m->positions.size());
        m->positions.insert(m->positions.end(), {foot, foot + Vector3(0.1f, 0, 0), foot + Vector3(0, 0, 0.1f)});
        m->indices.insert(m->indices.end(), {i, i + 1, i + 2});
    }
}

class SceneryPiecesTest : public ::testing::Test {
protected:
    std::vector<MeshRenderer*> Build(SceneryPieces& pieces) {
        pieces.Build(engine, "Scenery", "Scenery piece", nullptr, MakeMaterial("Painted by vertex", Color()), 30.0f);
        GameObject* holder = engine.Find("Scenery");
        EXPECT_NE(holder, nullptr);
        return holder ? holder->GetComponentsInChildren<MeshRenderer>() : std::vector<MeshRenderer*>();
    }
    // The piece holding a triangle at the foot.
    static const MeshRenderer* PieceAt(const std::vector<MeshRenderer*>& pieces, const Vector3& foot) {
        for (const MeshRenderer* r : pieces) {
            for (const Vector3& p : r->mesh->positions) {
                if (p == foot) return r;
            }
        }
        return nullptr;
    }
    Engine engine;
};

TEST_F(SceneryPiecesTest, ThingsGoToTheCellWhereTheyStandWithTheMiddleColumnAstrideTheLineOfSight) {
    SceneryPieces pieces(10.0f, 1);
    struct Case {
        Vector3 a, b;
        bool together;
    };
    const Case cases[] = {
        {{-4.9f, 0, 1}, {4.9f, 0, 9}, true},    // either side of the line the player looks along
        {{4.9f, 0, 1}, {5.1f, 0, 1}, false},    // across a column's edge
        {{0, 0, 9.9f}, {0, 0, 10.1f}, false},   // across a row's edge
        {{0, 0, -0.1f}, {0, 0, 0.1f}, false},   // behind the stand and before it
        {{-16, 0, 25}, {-24, 0, 29}, true},
    };
    for (const Case& c : cases) {
        Put(pieces, c.a, true);
        Put(pieces, c.b, true);
    }
    const std::vector<MeshRenderer*> built = Build(pieces);
    for (const Case& c : cases) {
        const MeshRenderer *a = PieceAt(built, c.a), *b = PieceAt(built, c.b);
        ASSERT_TRUE(a && b);
        EXPECT_EQ(a == b, c.together) << c.a.x << "," << c.a.z << " and " << c.b.x << "," << c.b.z;
    }
    for (const MeshRenderer* r : built) EXPECT_EQ(r->gameObject().name(), "Scenery piece");
}

TEST_F(SceneryPiecesTest, SmallCellsGoTogetherByRowAndLargeOnesStandAlone) {
    SceneryPieces pieces(10.0f, 3);
    for (int i = 0; i < 3; ++i) Put(pieces, {1, 0, 1.0f + float(i)}, true);  // large enough alone
    Put(pieces, {-20, 0, 1}, true);                                             // two small ones, one row
    Put(pieces, {20, 0, 1}, true);
    Put(pieces, {20, 0, 11}, true);  // small, in the next row
    const std::vector<MeshRenderer*> built = Build(pieces);
    ASSERT_EQ(built.size(), 3u);
    EXPECT_EQ(PieceAt(built, {1, 0, 1})->mesh->triangleCount(), 3u);
    EXPECT_EQ(PieceAt(built, {-20, 0, 1}), PieceAt(built, {20, 0, 1}));
    EXPECT_NE(PieceAt(built, {20, 0, 1}), PieceAt(built, {20, 0, 11}));
}

TEST_F(SceneryPiecesTest, AFarMeshOnlyWhereItLeavesSomethingOut) {
    SceneryPieces pieces(10.0f, 1);
    Put(pieces, {0, 0, 1}, true);    // kept from afar: the same mesh serves
    Put(pieces, {0, 0, 11}, true);   // one kept, one left out
    Put(pieces, {0, 0, 12}, false);
    Put(pieces, {0, 0, 21}, false);  // nothing shows from afar
    const std::vector<MeshRenderer*> built = Build(pieces);
    const MeshRenderer* whole = PieceAt(built, {0, 0, 1});
    const MeshRenderer* part = PieceAt(built, {0, 0, 11});
    const MeshRenderer* none = PieceAt(built, {0, 0, 21});
    ASSERT_TRUE(whole && part && none);
    EXPECT_EQ(whole->farMesh, nullptr);
    ASSERT_NE(part->farMesh, nullptr);
    EXPECT_EQ(part->farMesh->triangleCount(), 1u);
    EXPECT_EQ(part->farFrom, 30.0f);
    EXPECT_EQ(part->MeshSeenFrom(31.0f, MeshRenderer::ViewZoom(MeshRenderer::kFarFromViewHeight)), part->farMesh.get());
    EXPECT_EQ(part->MeshSeenFrom(29.0f, MeshRenderer::ViewZoom(MeshRenderer::kFarFromViewHeight)), part->mesh.get());
    ASSERT_NE(none->farMesh, nullptr);
    EXPECT_EQ(none->farMesh->triangleCount(), 0u);
}

// A far tree must stand where the near one does, its crown the same size: were its dice to roll
// differently its puffs and tiers would move, and a tree would jump where the far mesh takes over.
TEST(FarTreeTest, StandsWhereTheNearOneStandsWithFewerTriangles) {
    const std::string kinds[] = {"green", "blossom", "pine", "fir"};
    for (const std::string& kind : kinds) {
        for (uint32_t seed : {3u, 17u, 40u}) {
            Mesh near, far;
            const Vector3 foot(5, 1, 20);
            for (const bool isFar : {false, true}) {
                Mesh& m = isFar ? far : near;
                const auto detail = isFar ? SceneryMeshes::Detail::Far : SceneryMeshes::Detail::Near;
                if (kind == "pine" || kind == "fir") {
                    SceneryMeshes::AddPine(m, foot, 1.3f, kind, seed, detail);
                } else {
                    SceneryMeshes::AddTree(m, foot, 1.3f, kind, seed, detail);
                }
                m.MarkChanged();
            }
            EXPECT_LT(far.triangleCount(), near.triangleCount() * 9 / 10) << kind << " " << seed;
            EXPECT_GT(far.triangleCount(), near.triangleCount() / 4) << kind << " " << seed;
            const Bounds a = near.bounds(), b = far.bounds();
            EXPECT_LT(glm::length(a.center - b.center), 0.4f) << kind << " " << seed;
            EXPECT_LT(glm::length(a.extents - b.extents), 0.6f) << kind << " " << seed;
        }
    }
}

}  // namespace
}  // namespace fw::game
