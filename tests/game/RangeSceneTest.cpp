// A range built by the range builder from the Wilbur meadow's file, headless: its parts, the stage
// switch, the ground and water colliders where the meshes are and of the stuff arrows tell apart, and
// bare ground with one error when the file is missing.
#include <gtest/gtest.h>

#include "core/Layers.h"
#include "game/BoardPath.h"
#include "game/RangeGround.h"
#include "game/RangeLayout.h"
#include "game/RangeScene.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "TempFolder.h"

namespace fw::game {
namespace {

class RangeSceneTest : public ::testing::Test {
protected:
    GameObject* Build() {
        layout = LoadRangeLayout(engine, "Wilbur");
        BuildRange(engine, layout, "WilburRange");
        engine.Step(1.0f / 60.0f);
        return engine.Find("WilburRange");
    }
    Engine engine;
    PhysicsWorld& world = Physics::Attach(engine);
    RangeLayout layout;
};

TEST_F(RangeSceneTest, BuildsWithTheFirstStagesBoardsOutAndTheSecondsPutAway) {
    GameObject* range = Build();
    ASSERT_NE(range, nullptr);
    for (const char* part : {"Terrain", "Terrain/Ground", "Water", "Scenery", "Trees", "Hills", "Sky Pivot/Sky", "Colliders", "PlayerStand",
                             "OpponentStand", "WeatherVane/RoosterArrow", "WeatherVane/Cups"}) {
        EXPECT_NE(range->transform().Find(part), nullptr) << part;
    }
    EXPECT_NE(engine.Find("WeatherVane"), nullptr) << "the wind display finds the vane by name";
    Transform* one = range->transform().Find("Stage One Targets");
    Transform* two = range->transform().Find("Stage Two Targets");
    ASSERT_NE(one, nullptr);
    ASSERT_NE(two, nullptr);
    EXPECT_TRUE(one->gameObject().activeInHierarchy());
    EXPECT_FALSE(two->gameObject().activeInHierarchy());
    size_t counts[2] = {};
    for (const BoardPlacement& b : layout.boards) ++counts[b.stage - 1];
    EXPECT_GT(counts[0], 0u);
    EXPECT_EQ(size_t(one->childCount()), counts[0]);
    EXPECT_EQ(size_t(two->childCount()), counts[1]);

    SelectRangeStage(*range, 2);
    EXPECT_FALSE(one->gameObject().activeInHierarchy());
    EXPECT_TRUE(two->gameObject().activeInHierarchy());
    SelectRangeStage(*range, 1);
    EXPECT_TRUE(one->gameObject().activeInHierarchy());
}

TEST_F(RangeSceneTest, BoardsOnAPathCarryTheirKeysFromTheFirstOne) {
    GameObject* range = Build();
    ASSERT_NE(range, nullptr);
    int carried = 0, looping = 0;
    for (const char* group : {"Stage One Targets", "Stage Two Targets"}) {
        Transform* g = range->transform().Find(group);
        for (int i = 0; i < g->childCount(); ++i) {
            GameObject& stand = g->GetChild(i)->gameObject();
            auto* path = stand.GetComponent<BoardPath>();
            if (!path) continue;
            ++carried;
            ASSERT_GE(path->keys.size(), 2u);
            EXPECT_LT(glm::length(path->keys.front().position - stand.transform().position()), 1e-3f) << stand.name();
            looping += path->loop ? 1 : 0;
        }
    }
    EXPECT_GE(carried, 2);
    // The meadow has both kinds: a deer that walks its loop and foxes that run off at their path's end.
    EXPECT_GE(looping, 1);
    EXPECT_LT(looping, carried);
}

TEST_F(RangeSceneTest, ArrowsFindTheGroundTheWaterAndTheTreesWhereTheyAreDrawnAndTellThemApart) {
    ASSERT_NE(Build(), nullptr);
    const RangeGround ground(layout);
    // Straight down onto open meadow at a few places across the range: the ground, tagged as such.
    for (Vector2 p : {Vector2(0.0f, 20.0f), Vector2(-10.0f, 45.0f), Vector2(12.0f, 60.0f), Vector2(-40.0f, 10.0f)}) {
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast({p.x, 80.0f, p.y}, {0, -1, 0}, hit, 200.0f)) << p.x << ", " << p.y;
        EXPECT_NEAR(hit.point.y, ground.Height(p.x, p.y), 0.25f) << p.x << ", " << p.y;
        EXPECT_EQ(hit.gameObject()->tag(), "Terrain");
    }
    // In the middle of the stream the water is struck first, on its own layer, and splashes.
    const Vector3 mid = ground.waterCourse()[ground.waterCourse().size() / 2];
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(mid + Vector3(0, 20, 0), {0, -1, 0}, hit, 50.0f));
    EXPECT_EQ(hit.gameObject()->layer(), int(core::Layers::Layer::Water));
    EXPECT_EQ(hit.gameObject()->tag(), "Water");
    EXPECT_NEAR(hit.point.y, mid.y, 0.05f);
    EXPECT_GT(mid.y, ground.Height(mid.x, mid.z)) << "water over the stream bed";
    // A tree's trunk, a metre up, is wood.
    const ScatterItem& tree = layout.scenery.trees.front();
    const Vector3 trunk(tree.position.x, ground.Height(tree.position.x, tree.position.y) + 1.0f, tree.position.y);
    ASSERT_TRUE(Physics::Raycast(trunk - Vector3(3, 0, 0), {1, 0, 0}, hit, 6.0f));
    EXPECT_EQ(hit.gameObject()->tag(), "Wood");
}

TEST(RangeSceneMissingFileTest, AMissingFileGivesBareGroundAndOneError) {
    test::TempFolder folder;
    Engine engine;
    engine.resources().SetRoot(folder.path());
    LogCapture log;
    BuildRange(engine, LoadRangeLayout(engine, "Wilbur"), "WilburRange");
    engine.Step(1.0f / 60.0f);
    GameObject* range = engine.Find("WilburRange");
    ASSERT_NE(range, nullptr);
    EXPECT_NE(range->transform().Find("Terrain"), nullptr);
    EXPECT_EQ(range->transform().Find("Stage One Targets")->childCount(), 0);
    EXPECT_EQ(log.Count(LogLevel::Error, "Levels/Wilbur.json: missing or empty"), 1);
}

}  // namespace
}  // namespace fw::game
