// Trigger volumes report each new contact once, to the components of the trigger's object.
#include <string>
#include <vector>

#include "PhysicsFixture.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/TerrainCollider.h"

namespace fw::test {
namespace {

class ContactLog : public Component {
public:
    // In order of arrival; a name appears twice when its contact was reported twice.
    std::vector<std::string> names;
    void OnTriggerEnter(Collider& other) override { names.push_back(other.gameObject().name()); }
};

class TriggerFixture : public PhysicsFixture {
protected:
    // A kinematic duck with a small trigger ball below it, as a flying target feels the ground.
    GameObject* Duck(const Vector3& at) {
        GameObject* duck = engine.CreateGameObject("Duck");
        duck->transform().SetPosition(at);
        duck->AddComponent<Rigidbody>()->SetIsKinematic(true);
        // The feet are a child, so moving the duck moves the trigger. The log sits on the feet,
        // beside the collider, because that is the object whose components are told.
        GameObject* feet = engine.CreateGameObject("Feet", &duck->transform());
        // With the radius below, the ball reaches from 0.75 to 0.25 under the duck. A duck at
        // height 3 is well clear of ground at 0, while one at 0.6 has its ball between -0.15 and
        // 0.35.
        feet->transform().SetLocalPosition({0, -0.5f, 0});
        auto* ball = feet->AddComponent<SphereCollider>();
        ball->SetRadius(0.25f);
        ball->SetIsTrigger(true);
        // Each call replaces the pointer, so `log` belongs to the duck made last.
        log = feet->AddComponent<ContactLog>();
        return duck;
    }
    ContactLog* log = nullptr;
};

TEST_F(TriggerFixture, EachNewContactIsReportedOnce) {
    Box("Ground", {0, -0.5f, 0}, {20, 1, 20});
    GameObject* duck = Duck({0, 3, 0});
    Frames(5);
    EXPECT_TRUE(log->names.empty());
    duck->transform().SetPosition({0, 0.6f, 0});  // the feet now dip into the ground
    // Ten frames of resting in the ground must add just one name.
    Frames(10);
    EXPECT_EQ(log->names, std::vector<std::string>{"Ground"});
    duck->transform().SetPosition({0, 3, 0});
    // The frames up here let the contact end; moving away and back between two steps would go
    // unnoticed.
    Frames(3);
    duck->transform().SetPosition({0, 0.6f, 0});
    Frames(3);
    EXPECT_EQ(log->names, (std::vector<std::string>{"Ground", "Ground"})) << "leaving and coming back is new";
}

TEST_F(TriggerFixture, LandingOnTerrainIsReportedWithTheNearestPointOfItsBox) {
    GameObject* ground = engine.CreateGameObject("Terrain");
    ground->transform().SetPosition({-10, 0, -10});
    std::vector<float> heights(9, 0.0f);
    // Index 8 is the last of the 3 by 3 heights. The terrain spans -10 to 10 in x and z and stays
    // at 0 under the duck, but this corner raises the top of its bounding box to 2.
    heights[8] = 2.0f;  // one raised corner
    ground->AddComponent<TerrainCollider>()->SetHeights(3, 3, heights, {20, 20});
    GameObject* duck = Duck({0, 3, 0});
    Frames(3);
    ASSERT_TRUE(log->names.empty());
    duck->transform().SetPosition({0, 0.6f, 0});  // feet 0.1 above the plane, radius 0.25
    Frames(3);
    ASSERT_EQ(log->names, std::vector<std::string>{"Terrain"});
    Vector3 nearest = ground->GetComponent<Collider>()->ClosestPointOnBounds(log->transform().position());
    EXPECT_NEAR(nearest.x, 0, 1e-4f);
    EXPECT_NEAR(nearest.y, 0.1f, 1e-4f) << "inside the box: the point itself";
    // A point outside is clamped on each axis by itself: x from 30 to 10, y from 5 to 2.
    nearest = ground->GetComponent<Collider>()->ClosestPointOnBounds({30, 5, 0});
    EXPECT_NEAR(nearest.x, 10, 1e-3f);
    EXPECT_NEAR(nearest.y, 2, 1e-3f);
}

TEST_F(TriggerFixture, MovingIntoSeveralCollidersReportsEach) {
    Box("Water", {0, -0.5f, 0}, {4, 1, 4});
    Box("Terrain", {3, -0.5f, 0}, {2, 1, 4});
    // The boxes meet at x = 2, and the ball spans 1.75 to 2.25, so it overlaps both at once.
    Duck({2, 0.6f, 0});  // the feet straddle the seam
    Frames(2);
    std::vector<std::string> got = log->names;
    // Sorted because the order of contacts begun in the same step is not part of what is tested.
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, (std::vector<std::string>{"Terrain", "Water"}));
}

TEST_F(TriggerFixture, SwitchedOffColliderIsNoContactAndReportsAgainWhenBack) {
    GameObject* ground = Box("Ground", {0, -0.5f, 0}, {20, 1, 20});
    Duck({0, 0.6f, 0});
    Frames(2);
    ground->SetActive(false);
    // Physics has to run while the ground is off, so that the old contact is dropped and the
    // return counts as new.
    Frames(2);
    ground->SetActive(true);
    Frames(2);
    EXPECT_EQ(log->names, (std::vector<std::string>{"Ground", "Ground"}));
}

// Destroys what it touched: the contact list must survive a hook that changes the world.
class Destroyer : public Component {
public:
    int calls = 0;
    void OnTriggerEnter(Collider& other) override {
        engine().Destroy(&other.gameObject());
        // Only the first call spawns, so there is a single new sphere, placed at x = 5, away from
        // the feet.
        if (++calls > 1) return;
        GameObject* g = engine().CreateGameObject("Spawned");
        g->transform().SetPosition({5, 0, 0});
        g->AddComponent<SphereCollider>();
    }
};

TEST_F(TriggerFixture, HookMayDestroyAndCreateColliders) {
    Box("A", {0, -0.5f, 0}, {20, 1, 20});
    // B fills heights 0.1 to 0.3 and A ends at 0, so the ball, from -0.15 to 0.35, touches both in
    // the same place.
    Box("B", {0, 0.2f, 0}, {1, 0.2f, 1});
    GameObject* duck = Duck({0, 3, 0});
    auto* d = log->gameObject().AddComponent<Destroyer>();
    duck->transform().SetPosition({0, 0.6f, 0});
    Frames(3);
    // The second contact must still be delivered after the first call has destroyed one collider
    // and added another.
    EXPECT_EQ(d->calls, 2);
    EXPECT_EQ(Struck({0, 5, 0}, {0, -5, 0}), "");
    EXPECT_EQ(Struck({5, 5, 0}, {5, -5, 0}), "Spawned");
}

TEST_F(TriggerFixture, DisabledReceiverHearsNothing) {
    Box("Ground", {0, -0.5f, 0}, {20, 1, 20});
    GameObject* duck = Duck({0, 3, 0});
    // Only the component is switched off; the ball stays an active trigger, so the contact itself
    // still happens.
    log->SetEnabled(false);
    duck->transform().SetPosition({0, 0.6f, 0});
    Frames(3);
    EXPECT_TRUE(log->names.empty());
}

}  // namespace
}  // namespace fw::test
