// Casts: what they strike, where, and what they must never see.
#include <cmath>
#include <vector>

#include "PhysicsFixture.h"
#include "platform/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/TerrainCollider.h"

namespace fw::test {
namespace {

// A layer index from which masks are built as 1 << kMenu; passing it as the mask itself would
// select the layers of its set bits instead.
constexpr int kMenu = 21;

// Moves along a straight line every frame and sweeps the segment it travelled, the way an arrow does.
class Dart : public Component {
public:
    // In units per second; LateUpdate scales it by deltaTime, so 150 at 60 frames a second gives
    // segments 2.5 long.
    Vector3 velocity{0, 0, 0};
    // Latches on the first strike: from then on LateUpdate returns at once, so the dart stops
    // moving and hit keeps that first result.
    bool struck = false;
    RaycastHit hit;
    void LateUpdate() override {
        if (struck) return;
        Vector3 from = transform().position();
        Vector3 to = from + velocity * time().deltaTime;
        // The dart moves before the cast and is not pulled back, so after a strike it rests at the
        // segment's end, which may lie past hit.point.
        transform().SetPosition(to);
        // Each segment starts where the last one ended, so no stretch of the path between two
        // frames is left untested.
        struck = Physics::Linecast(from, to, hit);
    }
};

TEST_F(PhysicsFixture, FastDartStrikesThinBoardItCrossedBetweenFrames) {
    Board("Board", {0, 0, 10});
    GameObject* dart = engine.CreateGameObject("Dart");
    dart->transform().SetPosition({0.3f, 0.2f, 0});
    auto* d = dart->AddComponent<Dart>();
    d->velocity = {0, 0, 150};  // 2.5 m a frame against 2 cm of wood
    // The fourth frame covers z 7.5 to 10 and meets the board; the other six leave the result as
    // it is, because the dart has stopped.
    Frames(10);
    ASSERT_TRUE(d->struck);
    EXPECT_EQ(d->hit.gameObject()->name(), "Board");
    // The near face: centre 10 less half the 0.02 thickness.
    EXPECT_NEAR(d->hit.point.z, 9.99f, 1e-3f);
    EXPECT_NEAR(d->hit.point.x, 0.3f, 1e-4f);
    EXPECT_NEAR(d->hit.normal.z, -1.0f, 1e-3f);
    // Measured from the start of that frame's segment: 7.5 m out, after three frames of 2.5 m.
    EXPECT_NEAR(d->hit.distance, 2.49f, 1e-3f);
}

TEST_F(PhysicsFixture, SegmentReportsPointNormalDistanceAndCollider) {
    GameObject* board = Board("Board", {0, 1, 5});
    board->transform().SetEulerAngles({0, 90, 0});  // now facing x
    RaycastHit hit;
    // Turned, the board is 0.02 thick in x and spans y 0 to 2 and z 4 to 6, so a line at y 1.5, z
    // 5.2 crosses it away from its centre. It would miss that face if the rotation were ignored.
    ASSERT_TRUE(Physics::Linecast({-3, 1.5f, 5.2f}, {3, 1.5f, 5.2f}, hit));
    EXPECT_NEAR(hit.point.x, -0.01f, 1e-3f);
    EXPECT_NEAR(hit.point.y, 1.5f, 1e-4f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-3f);
    // From x -3 to the near face at -0.01.
    EXPECT_NEAR(hit.distance, 2.99f, 1e-3f);
    EXPECT_EQ(hit.collider.get(), board->GetComponent<Collider>());
    EXPECT_EQ(hit.transform(), &board->transform());
}

TEST_F(PhysicsFixture, ClosestHitWinsAndRayStopsAtItsLength) {
    Board("Near", {0, 0, 4});
    Board("Far", {0, 0, 8});
    EXPECT_EQ(Struck({0, 0, 0}, {0, 0, 20}), "Near");
    // From the other end the order turns round: Far's face is about 12 away and Near's about 16.
    // The answer thus follows distance along the segment and not the order in which the boards
    // were made.
    EXPECT_EQ(Struck({0, 0, 20}, {0, 0, 0}), "Far");
    RaycastHit hit;
    // Near's face is at 3.99, so a length of 3.9 ends 0.09 short of it.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 3.9f));
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 2}, hit, 4.5f));  // the direction need not be unit
    // Distance and length are in world units whatever the direction's length: counted in multiples
    // of (0, 0, 2), this hit would read about 2.
    EXPECT_NEAR(hit.distance, 3.99f, 1e-3f);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));  // unlimited
    EXPECT_EQ(hit.gameObject()->name(), "Near");
}

TEST_F(PhysicsFixture, LayerMasksIncludeAndExclude) {
    Board("MenuBoard", {0, 0, 4}, kMenu);
    Board("Ignored", {0, 0, 6}, Physics::kIgnoreRaycastLayer);
    Board("Scenery", {0, 0, 8}, 0);
    struct Case {
        const char* what;
        int mask;
        const char* expected;
    };
    // The boards stand in a row at 4, 6 and 8, so the name that comes back shows which was the
    // nearest one the mask let through. Taking the menu bit out of the default mask passes over
    // the board at 6 as well, since the default leaves out the ignore-raycast layer, and the one
    // at 8 answers.
    const Case cases[] = {
        {"the menu layer alone", 1 << kMenu, "MenuBoard"},
        {"the default layers see menus", Physics::kDefaultRaycastLayers, "MenuBoard"},
        {"without the menu layer", Physics::kDefaultRaycastLayers & ~(1 << kMenu), "Scenery"},
        {"ignore-raycast objects only when asked for", 1 << Physics::kIgnoreRaycastLayer, "Ignored"},
        {"every layer", Physics::kAllLayers, "MenuBoard"},
        {"no layer", 0, ""},
        {"a layer nobody is on", 1 << 9, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Struck({0, 0, 0}, {0, 0, 20}, c.mask), c.expected) << c.what;
    }
}

TEST_F(PhysicsFixture, LayerChangeIsSeenByTheNextCast) {
    GameObject* board = Board("Board", {0, 0, 4}, 0);
    EXPECT_EQ(Struck({0, 0, 0}, {0, 0, 20}, 1 << 0), "Board");
    // No frame is stepped between the change and the casts, so the new layer has to count at once,
    // both in dropping out of the old mask and in joining the new one.
    board->SetLayer(kMenu);
    EXPECT_EQ(Struck({0, 0, 0}, {0, 0, 20}, 1 << 0), "");
    EXPECT_EQ(Struck({0, 0, 0}, {0, 0, 20}, 1 << kMenu), "Board");
}

TEST_F(PhysicsFixture, TriggersAreInvisibleToCasts) {
    // Spans z 1 to 5, in front of the board, so it would be struck first if triggers counted.
    GameObject* volume = Box("Volume", {0, 0, 3}, {4, 4, 4});
    volume->GetComponent<Collider>()->SetIsTrigger(true);
    Board("Board", {0, 0, 8});
    EXPECT_EQ(Struck({0, 0, 0}, {0, 0, 20}), "Board");
    EXPECT_EQ(Struck({0, 0, 2}, {0, 0, 4}), "");  // starting inside it too
    // The flag works in both directions: made solid again, the volume hides the board behind it
    // without a frame in between.
    volume->GetComponent<Collider>()->SetIsTrigger(false);
    EXPECT_EQ(Struck({0, 0, 0}, {0, 0, 20}), "Volume");
}

TEST_F(PhysicsFixture, ShapesAreStruckAtTheirSurface) {
    GameObject* ball = engine.CreateGameObject("Ball");
    ball->transform().SetPosition({0, 0, 10});
    ball->AddComponent<SphereCollider>()->SetRadius(1.5f);
    GameObject* pill = engine.CreateGameObject("Pill");
    pill->transform().SetPosition({10, 0, 10});
    auto* capsule = pill->AddComponent<CapsuleCollider>();
    capsule->SetRadius(0.5f);
    // The height runs from end to end, caps included: half of 3.0 puts the top at y 1.5, and
    // taking off the 0.5 radius leaves the straight side reaching up to y 1.0.
    capsule->SetHeight(3.0f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Linecast({0, 0, 0}, {0, 0, 20}, hit));
    // Centre 10 less the radius 1.5.
    EXPECT_NEAR(hit.point.z, 8.5f, 2e-3f);
    ASSERT_TRUE(Physics::Linecast({10, 5, 10}, {10, -5, 10}, hit));  // down onto the top cap
    EXPECT_NEAR(hit.point.y, 1.5f, 2e-3f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-2f);
    // At y 1.0 the straight side meets the cap, and the width there is still the full radius, so
    // the entry is at 10 - 0.5.
    ASSERT_TRUE(Physics::Linecast({5, 1.0f, 10}, {15, 1.0f, 10}, hit));  // the side of the cylinder
    EXPECT_NEAR(hit.point.x, 9.5f, 2e-3f);
}

TEST_F(PhysicsFixture, ASegmentStartingJustOffASurfaceStillStrikesIt) {
    // An arrow's frame can end a few millimetres above the ground; the next frame's segment must not
    // slip through the shape's margin.
    GameObject* ground = engine.CreateGameObject("Ground");
    // Half of the box's height of 1 above this centre brings its top face to y 0, the surface the
    // cases below start from.
    ground->transform().SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->SetSize({40, 1, 40});
    GameObject* ball = engine.CreateGameObject("Ball");
    ball->transform().SetPosition({0, 0, 30});
    ball->AddComponent<SphereCollider>()->SetRadius(1.0f);
    struct Case {
        const char* name;  // what is struck
        Vector3 from, to;
        Vector3 surface;   // where the segment enters it
    };
    // The entry points come from where the line crosses y 0. In the first case it drops 0.255 over
    // one unit of z and needs 0.005 of that, so it enters 0.005 / 0.255 = 0.0196 along, at z
    // 5.0196.
    const Case cases[] = {
        {"Ground", {0, 0.005f, 5}, {0, -0.25f, 6}, {0, 0, 5.0196f}},   // 5 mm above
        {"Ground", {3, 0.001f, -2}, {3, -0.3f, -1}, {3, 0, -1.9967f}},  // 1 mm above
        {"Ball", {0, 0, 28.996f}, {0, 0, 30}, {0, 0, 29}},              // 4 mm off
    };
    for (const Case& c : cases) {
        // Two cases share the name Ground, so the start point is added to tell them apart in a
        // failure.
        SCOPED_TRACE(testing::Message() << c.name << " from " << c.from.x << "," << c.from.y << "," << c.from.z);
        RaycastHit hit;
        ASSERT_TRUE(Physics::Linecast(c.from, c.to, hit));
        EXPECT_EQ(hit.gameObject()->name(), c.name);
        // Compares whole points, so an error along the surface counts as much as one in depth.
        EXPECT_LT(math::Distance(hit.point, c.surface), 5e-3f);
    }
}

TEST_F(PhysicsFixture, ScaledAndOffsetCollidersFollowTheirObject) {
    GameObject* parent = engine.CreateGameObject("Parent");
    parent->transform().SetLocalScale({2, 2, 2});
    parent->transform().SetPosition({0, 0, 10});
    // The position is a world one, so the child lands on its parent's place; read as local, it
    // would end up at 10 + 2 × 10 = 30. The parent's scale still doubles the box to 2 units a
    // side.
    GameObject* child = Box("Child", {0, 0, 10}, {1, 1, 1}, 0, &parent->transform());
    child->GetComponent<Collider>()->SetCenter({0, 0, -1});  // one unit toward us, in its own scaled space
    RaycastHit hit;
    ASSERT_TRUE(Physics::Linecast({0, 0, 0}, {0, 0, 20}, hit));
    EXPECT_NEAR(hit.point.z, 10 - 2 - 1, 2e-3f);  // centre at 8, half extent 1
    Bounds b = child->GetComponent<Collider>()->bounds();
    EXPECT_NEAR(b.center.z, 8, 1e-3f);
    EXPECT_NEAR(b.extents.x, 1, 1e-2f);
    // Outside in x, inside in y and z: x is clamped to the box's face while 0.5 and 8 stay as they
    // are.
    Vector3 nearest = child->GetComponent<Collider>()->ClosestPointOnBounds({5, 0.5f, 8});
    // Checked against the bounds' own edge and not against 1, because the extents above are held
    // only to within 0.01.
    EXPECT_NEAR(nearest.x, b.max().x, 1e-4f);
    EXPECT_NEAR(nearest.y, 0.5f, 1e-4f);
}

TEST_F(PhysicsFixture, HeightfieldIsStruckOnItsSlope) {
    // A ramp rising half a unit per unit of x, 40 × 20 units, its first corner at (-20, 3, -10).
    const int columns = 41, rows = 21;
    // One sample per grid corner, so 41 columns make 40 cells, each one unit wide over the 40
    // units of x.
    std::vector<float> heights(size_t(columns * rows));
    for (int r = 0; r < rows; ++r) {
        // Row by row, with x running along a row. Swapping the two would tilt the ramp along z and
        // break the expected normal below.
        for (int c = 0; c < columns; ++c) heights[size_t(r * columns + c)] = 0.5f * float(c);
    }
    GameObject* ground = engine.CreateGameObject("Terrain");
    ground->transform().SetPosition({-20, 3, -10});
    ASSERT_TRUE(ground->AddComponent<TerrainCollider>()->SetHeights(columns, rows, heights, {40, 20}));
    // In x these fall between samples (-15.3 is 4.7 columns in), so the height has to be
    // interpolated across a cell and not read from one sample.
    for (Vector2 xz : {Vector2(-15.3f, 2.2f), Vector2(0.5f, -7.0f), Vector2(17.9f, 9.5f)}) {
        RaycastHit hit;
        ASSERT_TRUE(Physics::Linecast({xz.x, 100, xz.y}, {xz.x, -100, xz.y}, hit)) << xz.x;
        // The object's own height of 3 is added to the sample: at x -15.3 that is 3 + 0.5 × 4.7 =
        // 5.35.
        EXPECT_NEAR(hit.point.y, 3 + 0.5f * (xz.x + 20), 1e-3f) << xz.x;
        Vector3 n = math::Normalized(Vector3(-0.5f, 1, 0));
        EXPECT_NEAR(math::Dot(hit.normal, n), 1.0f, 1e-4f) << xz.x;
    }
    RaycastHit hit;
    // The grid ends at x = -20 + 40 = 20.
    EXPECT_FALSE(Physics::Linecast({25, 100, 0}, {25, -100, 0}, hit)) << "beyond the grid";
}

TEST_F(PhysicsFixture, BadHeightsAreRefusedWithAMessage) {
    LogCapture log;
    auto* t = engine.CreateGameObject("Terrain")->AddComponent<TerrainCollider>();
    std::vector<float> three(3, 0.0f);
    EXPECT_FALSE(t->SetHeights(2, 2, three, {1, 1}));
    EXPECT_TRUE(log.Contains("TerrainCollider on \"Terrain\": a 2x2 grid needs that many samples, got 3"));
    RaycastHit hit;
    // The refused grid leaves no flat ground behind at height 0 for a cast to strike.
    EXPECT_FALSE(Physics::Linecast({0, 10, 0}, {0, -10, 0}, hit));
}

TEST_F(PhysicsFixture, MeshIsStruckOnItsTriangles) {
    // A unit quad in the object's x-y plane, tilted 30 degrees back and stretched twice in x.
    const Vector3 vertices[] = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
    const uint32_t indices[] = {0, 1, 2, 0, 2, 3};
    GameObject* g = engine.CreateGameObject("Mesh");
    g->transform().SetPosition({0, 0, 6});
    g->transform().SetEulerAngles({-30, 0, 0});
    g->transform().SetLocalScale({2, 1, 1});
    ASSERT_TRUE(g->AddComponent<MeshCollider>()->SetMesh(vertices, indices));
    const Vector3 normal = g->transform().forward();
    // The outer two lie beyond the unstretched edge at 1 but within the stretched one at 2, so
    // they are struck only if the scale reaches the vertices.
    for (float x : {-1.8f, 0.0f, 1.8f}) {
        RaycastHit hit;
        ASSERT_TRUE(Physics::Linecast({x, 0.2f, 0}, {x, 0.2f, 12}, hit)) << x;
        // On the plane through (0, 0, 6) with that normal.
        EXPECT_NEAR(math::Dot(hit.point - Vector3(0, 0, 6), normal), 0.0f, 1e-4f) << x;
        // Compares the line of the normal and leaves its sign open; the next check settles which
        // side it points to.
        EXPECT_NEAR(std::fabs(math::Dot(hit.normal, normal)), 1.0f, 1e-4f) << x;
        EXPECT_LT(hit.normal.z, 0.0f) << "facing the ray";
    }
    RaycastHit hit;
    EXPECT_FALSE(Physics::Linecast({2.2f, 0, 0}, {2.2f, 0, 12}, hit)) << "beyond the stretched edge";
    // From behind, the same face answers with the normal turned to the ray.
    ASSERT_TRUE(Physics::Linecast({0, 0, 12}, {0, 0, 0}, hit));
    EXPECT_GT(hit.normal.z, 0.0f);
}

TEST_F(PhysicsFixture, BadMeshIsRefusedWithAMessage) {
    LogCapture log;
    auto* m = engine.CreateGameObject("Mesh")->AddComponent<MeshCollider>();
    const Vector3 vertices[] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    // Three vertices allow indices 0 to 2, so 3 is the first one out of range.
    const uint32_t bad[] = {0, 1, 3};
    EXPECT_FALSE(m->SetMesh(vertices, bad));
    EXPECT_TRUE(log.Contains("index 3 is past the 3 vertices"));
    // Two indices do not make up a triangle, which takes three.
    const uint32_t partial[] = {0, 1};
    EXPECT_FALSE(m->SetMesh(vertices, partial));
    // Neither refused call leaves part of its mesh behind.
    EXPECT_EQ(m->triangleCount(), 0u);
}

TEST_F(PhysicsFixture, BadCastsAreRefused) {
    // Stands straight ahead of the casts along +z, so a refusal cannot be mistaken for an empty
    // world: with no length given, the last ray would strike it.
    Board("Board", {0, 0, 4});
    LogCapture log;
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}, hit));
    EXPECT_TRUE(log.Contains("a ray cast without a direction was ignored"));
    EXPECT_FALSE(Physics::Linecast({0, 0, 0}, {0, 0, NAN}, hit));
    // Both ends are the same point, so the segment has no direction either.
    EXPECT_FALSE(Physics::Linecast({0, 0, 1}, {0, 0, 1}, hit));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, -1.0f));
}

}  // namespace
}  // namespace fw::test
