// The board templates as the targets use them: the object tree, the pivot at the foot, a collider
// that matches the painted face, a flat landing on the post, and a plain board when a file is bad.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "game/BoardShape.h"
#include "game/BoardTemplates.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/MeshRenderer.h"
#include "TempFolder.h"

namespace fw::game {
namespace {

// Gives each test its own engine with the templates registered and physics attached. No renderer
// is added, as these tests look at objects, meshes and colliders and draw nothing.
class BoardTemplatesTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterBoardTemplates(engine); }
    Engine engine;
    // Initialised from engine, so it must stay declared after it: members are built in the order
    // of their declaration.
    PhysicsWorld& world = Physics::Attach(engine);
};

TEST_F(BoardTemplatesTest, EveryTemplateIsAStandWithAFlipBoardAndATargetPoint) {
    // The stands are set 4 units apart along x, because they all stay in the scene until the test
    // ends.
    float x = 0.0f;
    for (std::string_view name : kBoardTemplateNames) {
        SCOPED_TRACE(std::string(name));
        GameObject* stand = engine.Instantiate(name, {x, 0.0f, 10.0f}, math::kIdentity);
        x += 4.0f;
        ASSERT_NE(stand, nullptr);
        EXPECT_EQ(stand->name(), std::string(name) + " Stand");
        Transform* board = stand->transform().Find(std::string(name));
        ASSERT_NE(board, nullptr);
        EXPECT_EQ(board->parent(), &stand->transform()) << "the board's parent holds all its parts";
        EXPECT_EQ(board->gameObject().tag(), "Animal");
        auto* renderer = board->gameObject().GetComponent<MeshRenderer>();
        ASSERT_NE(renderer, nullptr);
        ASSERT_NE(board->gameObject().GetComponent<MeshCollider>(), nullptr);
        // Pivot at the foot: the mesh starts at the board's origin and rises from it.
        const Bounds b = renderer->mesh->bounds();
        EXPECT_NEAR(b.min().y, 0.0f, 0.02f);
        EXPECT_GT(b.max().y, 0.2f);
        Transform* point = board->Find("TargetPoint");
        ASSERT_NE(point, nullptr);
        // The point is a child of the board, so its local position is in the same space as the
        // mesh bounds and the two can be compared directly.
        EXPECT_TRUE(b.Contains(point->localPosition()));
        EXPECT_EQ(board->Find("Thumpsound"), nullptr) << "the flip component makes that child itself";
    }
}

// Casts the same line from both sides of the board, since an arrow may reach it from the front or
// from the back.
TEST_F(BoardTemplatesTest, AnArrowAimedAtTheTargetPointStrikesTheBoardFromEitherSide) {
    GameObject* stand = engine.Instantiate("Target_Deer_A", {0.0f, 0.0f, 10.0f}, math::kIdentity);
    ASSERT_NE(stand, nullptr);
    engine.Step(1.0f / 60.0f);
    const Vector3 aim = stand->transform().Find("Target_Deer_A/TargetPoint")->position();
    // The sign turns the segment round: with 1 it runs from 5 units before the board to 5 behind
    // it, with -1 the other way.
    for (float side : {-1.0f, 1.0f}) {
        RaycastHit hit;
        ASSERT_TRUE(Physics::Linecast(aim - Vector3(0, 0, 5.0f * side), aim + Vector3(0, 0, 5.0f * side), hit)) << side;
        EXPECT_EQ(hit.gameObject()->name(), "Target_Deer_A");
        // The absolute value lets one check serve both faces: the hit lies 0.03 from the aiming
        // point, before it or behind it according to the side.
        EXPECT_NEAR(std::abs(hit.point.z - aim.z), 0.03f, 0.01f) << "on the face, half the board's thickness out";
    }
    // Between the front and hind legs there is no wood.
    RaycastHit hit;
    // The stand is at z = 10, so this line passes through the middle of the deer at a height of
    // 0.6. A collider that filled in the outline, such as a box or a convex hull, would be struck
    // here.
    EXPECT_FALSE(Physics::Linecast({0.0f, 0.6f, 5.0f}, {0.0f, 0.6f, 15.0f}, hit))
        << "struck " << (hit.gameObject() ? hit.gameObject()->name() : "");
}

// Sets the end pose of the flip by hand and looks at where the wood comes to lie, without playing
// the movement.
TEST_F(BoardTemplatesTest, AFlippedBoardLiesFlatOnItsPost) {
    for (std::string_view name : {"Target_Boar", "Target_Mse", "Target_Fox"}) {
        SCOPED_TRACE(std::string(name));
        GameObject* stand = engine.Instantiate(name, {0.0f, 0.0f, 0.0f}, math::kIdentity);
        Transform* board = stand->transform().Find(std::string(name));
        // The stand is at the origin without rotation, so this local height is also the world
        // height of the board's foot and can be compared with the bounds below.
        const float foot = board->localPosition().y;
        // A quarter turn about x carries the board's height over to +z, which is why the size in y
        // shrinks to about the thickness and the centre moves to positive z.
        board->SetLocalRotation(math::Euler(90.0f, 0.0f, 0.0f));
        // These are the renderer's bounds, which follow the rotation; the bounds of the mesh
        // itself would still describe an upright board.
        const Bounds b = board->gameObject().GetComponent<MeshRenderer>()->bounds();
        EXPECT_LT(b.size().y, 0.12f) << "flat";
        EXPECT_GT(b.min().y, foot - 0.06f) << "resting on the post, not sunk into the ground";
        EXPECT_GT(b.center.z, 0.1f) << "fallen away from the player";
        // Clears the origin for the next board, which is set up on the same spot.
        engine.Destroy(stand);
    }
}

TEST_F(BoardTemplatesTest, CopiesShareOneMesh) {
    GameObject* a = engine.Instantiate("Target_Goat");
    GameObject* b = engine.Instantiate("Target_Goat");
    // Returns the renderer's handle to its mesh, so the comparison is about identity: two equal
    // but separate meshes would fail it.
    auto mesh = [](GameObject* g) { return g->transform().Find("Target_Goat")->gameObject().GetComponent<MeshRenderer>()->mesh; };
    EXPECT_EQ(mesh(a), mesh(b));
}

// From afar every board is drawn from a lighter mesh that still paints the same face: the painted
// area within a few per cent, the same outline box, and no piece lost to a failed triangulation.
TEST_F(BoardTemplatesTest, EveryBoardHasALighterFarMeshOfTheSameFace) {
    // The area, seen from the front, of the faces turned that way (the bevel's too), over all triangles.
    auto frontArea = [](const Mesh& m) {
        float area = 0.0f;
        // The condition t + 2 < size keeps all three index reads inside the list.
        for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
            const Vector3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]], c = m.positions[m.indices[t + 2]];
            // The z part of this cross product is twice the triangle's area as seen along z. With
            // legs of 1 along x and y it is 1 in size, and half of it gives the area 0.5.
            const Vector3 n = math::Cross(b - a, c - a);
            // The front looks towards -z. The limit of -0.1 leaves out the back and the rim, while
            // a slanting bevel still counts with the area it shows to the front.
            if (m.normals[m.indices[t]].z < -0.1f) area += 0.5f * std::abs(n.z);
        }
        return area;
    };
    for (std::string_view name : kBoardTemplateNames) {
        SCOPED_TRACE(std::string(name));
        GameObject* stand = engine.Instantiate(name);
        auto* r = stand->transform().Find(std::string(name))->gameObject().GetComponent<MeshRenderer>();
        ASSERT_NE(r->farMesh, nullptr);
        EXPECT_FLOAT_EQ(r->farFrom, kBoardFarFrom);
        const Mesh &full = *r->mesh, &far = *r->farMesh;
        // Integer arithmetic with the multiplication first: a board of 400 triangles needs a far
        // mesh of fewer than 300.
        EXPECT_LT(far.triangleCount(), full.triangleCount() * 3 / 4) << full.triangleCount() << " triangles up close";
        // The tolerance is relative, 4% of the full mesh's area, so small and large boards are
        // judged alike. A piece lost from the far mesh would show up here as missing area.
        EXPECT_NEAR(frontArea(far), frontArea(full), 0.04f * frontArea(full));
        const Bounds a = full.bounds(), b = far.bounds();
        // Adds the distances between the two lower corners and the two upper corners of the boxes,
        // so both ends share the allowance of 0.05.
        EXPECT_LT(glm::length(a.min() - b.min()) + glm::length(a.max() - b.max()), 0.05f) << "the same outline";
    }
}

TEST(BoardTemplatesDresserTest, EachCopysBoardIsHandedToTheGameWithItsSize) {
    Engine engine;
    std::vector<std::pair<std::string, BoardSize>> dressed;
    // The callback runs while a copy is being made, and once for each copy, so the list records
    // boards in the order of the Instantiate calls below.
    RegisterBoardTemplates(engine, [&](GameObject& board, const BoardDetails& details) {
        EXPECT_EQ(board.name(), details.name);
        EXPECT_EQ(details.flipAxis, 0);
        dressed.emplace_back(board.name(), details.size);
    });
    engine.Instantiate("Target_Fox");
    engine.Instantiate("Target_Fox");
    engine.Instantiate("Target_Bigbear");
    engine.Instantiate("Target_Boar");
    // The fox stands here twice on purpose: a callback tied to loading the template, not to making
    // a copy, would give one entry.
    const std::vector<std::pair<std::string, BoardSize>> expected = {{"Target_Fox", BoardSize::Small},
                                                                     {"Target_Fox", BoardSize::Small},
                                                                     {"Target_Bigbear", BoardSize::Large},
                                                                     {"Target_Boar", BoardSize::Medium}};
    EXPECT_EQ(dressed, expected);
}

TEST(BoardTemplatesFallbackTest, ABadOrMissingFileGivesAPlainBoardAndOneError) {
    test::TempFolder folder;
    std::filesystem::create_directories(folder / "Boards");
    // The file parses as JSON, but "pieces" has the wrong type, so this is the bad file. The
    // temporary stream closes at the end of the statement, which puts the text on disk before the
    // engine reads it.
    std::ofstream(folder / "Boards/Target_Boar.json") << R"({"paint": "#7A5A48", "pieces": "none"})";
    Engine engine;
    // From here on the boards come from the temporary folder, which holds only the boar. The fox
    // is therefore the missing file.
    engine.resources().SetRoot(folder.path());
    RegisterBoardTemplates(engine);
    LogCapture log;
    GameObject* boar = engine.Instantiate("Target_Boar");
    // A second copy of the same bad board: the count of 1 below shows that the error is not
    // repeated for it.
    engine.Instantiate("Target_Boar");
    GameObject* fox = engine.Instantiate("Target_Fox");
    ASSERT_NE(boar, nullptr);
    ASSERT_NE(fox, nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error, "Boards/Target_Boar.json: pieces must be a list of at most 128 pieces, not \"none\"; using a plain board"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "Boards/Target_Fox.json"), 1) << "missing, reported once";
    EXPECT_NE(boar->transform().Find("Target_Boar/TargetPoint"), nullptr);
    // The plain board still has the normal object tree and something to draw, so code that looks
    // for the target point or the mesh works with it too.
    EXPECT_GT(boar->transform().Find("Target_Boar")->gameObject().GetComponent<MeshRenderer>()->mesh->triangleCount(), 0u);
}

}  // namespace
}  // namespace fw::game
