// The Wilbur scene loaded as the game loads it, headless: its parts, the stage switch, the ground and
// water colliders where the meshes are, and a meadow without boards when the layout is missing.
#include <gtest/gtest.h>

#include "core/Layers.h"
#include "game/BoardPath.h"
#include "game/RangeGround.h"
#include "game/RangeLayout.h"
#include "game/WilburScene.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "TempFolder.h"

namespace fw::game {
namespace {

// Loads the registered Wilbur scene into an engine with physics attached and compares the result
// with the layout file. Load runs the scene and hands back its root object; Layout parses the same
// file separately, and from it the tests count boards and rebuild the ground heights. The engine
// member must stand before the physics reference, which is made from it. The last test has its own
// engine, because its resources must point at an empty folder before the scene loads.
class WilburSceneTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterWilburScene(engine); }
    GameObject* Load() {
        engine.LoadScene("Wilbur");
        engine.Step(1.0f / 60.0f);
        engine.Step(1.0f / 60.0f);
        return engine.Find("WilburRange");
    }
    // A layout that does not parse marks the test as failed but does not stop it: the caller goes
    // on with an empty layout.
    RangeLayout Layout() {
        std::string error;
        auto l = ParseRangeLayout(engine.resources().LoadText("Levels/Wilbur.json"), error);
        EXPECT_TRUE(l.has_value()) << error;
        return l ? *l : RangeLayout{};
    }
    Engine engine;
    PhysicsWorld& world = Physics::Attach(engine);
};

TEST_F(WilburSceneTest, LoadsWithTheFirstStagesBoardsOutAndTheSecondsPutAway) {
    GameObject* range = Load();
    ASSERT_NE(range, nullptr);
    ASSERT_TRUE(engine.IsSceneLoaded("Wilbur"));
    for (const char* part : {"Terrain", "Water", "Meadow", "Trees", "Hills", "Sky", "PlayerStand", "OpponentStand",
                             "WeatherVane/RoosterArrow", "WeatherVane/Cups"}) {
        EXPECT_NE(range->transform().Find(part), nullptr) << part;
    }
    EXPECT_NE(engine.Find("WeatherVane"), nullptr) << "the wind display finds the vane by name";
    Transform* one = range->transform().Find("Stage One Targets");
    Transform* two = range->transform().Find("Stage Two Targets");
    ASSERT_NE(one, nullptr);
    ASSERT_NE(two, nullptr);
    EXPECT_TRUE(one->gameObject().activeInHierarchy());
    EXPECT_FALSE(two->gameObject().activeInHierarchy());
    const RangeLayout layout = Layout();
    size_t counts[2] = {};
    // Stages count from 1 and the array from 0, so a board of stage 2 goes to counts[1]. The array
    // has room for stages 1 and 2 only.
    for (const BoardPlacement& b : layout.boards) ++counts[b.stage - 1];
    EXPECT_EQ(size_t(one->childCount()), counts[0]);
    EXPECT_EQ(size_t(two->childCount()), counts[1]);

    SelectRangeStage(*range, 2);
    EXPECT_FALSE(one->gameObject().activeInHierarchy());
    EXPECT_TRUE(two->gameObject().activeInHierarchy());
    SelectRangeStage(*range, 1);
    EXPECT_TRUE(one->gameObject().activeInHierarchy());
}

TEST_F(WilburSceneTest, BoardsOnAPathCarryTheirKeysFromTheFirstOne) {
    GameObject* range = Load();
    ASSERT_NE(range, nullptr);
    int carried = 0;
    for (const char* group : {"Stage One Targets", "Stage Two Targets"}) {
        Transform* g = range->transform().Find(group);
        for (int i = 0; i < g->childCount(); ++i) {
            GameObject& stand = g->GetChild(i)->gameObject();
            auto* path = stand.GetComponent<BoardPath>();
            if (!path) continue;
            ++carried;
            // This has to stop the test on failure, because front() on the next line needs at
            // least one key.
            ASSERT_GE(path->keys.size(), 2u);
            EXPECT_LT(glm::length(path->keys.front().position - stand.transform().position()), 1e-3f) << stand.name();
            EXPECT_TRUE(path->loop);
        }
    }
    // Without this the loop would also pass if no stand had a path.
    EXPECT_GE(carried, 2);
}

TEST_F(WilburSceneTest, ArrowsFindTheGroundAndTheWaterWhereTheyAreDrawn) {
    ASSERT_NE(Load(), nullptr);
    const RangeLayout layout = Layout();
    const RangeGround ground(layout);
    // Straight down onto open meadow at a few places across the range.
    for (Vector2 p : {Vector2(0.0f, 20.0f), Vector2(-10.0f, 45.0f), Vector2(12.0f, 60.0f), Vector2(-40.0f, 10.0f)}) {
        RaycastHit hit;
        // The ray runs from height 80 down to -120. The second coordinate of p is the world's z.
        ASSERT_TRUE(Physics::Raycast({p.x, 80.0f, p.y}, {0, -1, 0}, hit, 200.0f)) << p.x << ", " << p.y;
        EXPECT_NEAR(hit.point.y, ground.Height(p.x, p.y), 0.25f) << p.x << ", " << p.y;
    }
    // In the middle of the stream the water is struck first, on its own layer.
    const Vector3 mid = ground.waterCourse()[ground.waterCourse().size() / 2];
    RaycastHit hit;
    // The ray starts 20 above the water and could go on to 30 below it, so the layer tells which
    // collider it met first.
    ASSERT_TRUE(Physics::Raycast(mid + Vector3(0, 20, 0), {0, -1, 0}, hit, 50.0f));
    EXPECT_EQ(hit.gameObject()->layer(), int(core::Layers::Layer::Water));
    EXPECT_NEAR(hit.point.y, mid.y, 0.05f);
    EXPECT_GT(mid.y, ground.Height(mid.x, mid.z)) << "water over the stream bed";
}

TEST(WilburSceneMissingLayoutTest, AMissingLayoutStillGivesAMeadowAndOneError) {
    test::TempFolder folder;
    Engine engine;
    // The root has to change before the load, so that the layout is looked for in the empty
    // folder. The folder is declared before the engine and so outlives it.
    engine.resources().SetRoot(folder.path());
    RegisterWilburScene(engine);
    LogCapture log;
    engine.LoadScene("Wilbur");
    engine.Step(1.0f / 60.0f);
    GameObject* range = engine.Find("WilburRange");
    ASSERT_NE(range, nullptr);
    // The group itself has to exist even without a layout; only its boards are absent.
    EXPECT_EQ(range->transform().Find("Stage One Targets")->childCount(), 0);
    EXPECT_EQ(log.Count(LogLevel::Error, "Levels/Wilbur.json: missing"), 1);
}

}  // namespace
}  // namespace fw::game
