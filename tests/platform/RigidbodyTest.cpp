// Simulated bodies: falling, resting, drag, gravity, the kinematic switch, and their colliders in casts.
#include "PhysicsFixture.h"
#include "platform/physics/Rigidbody.h"

namespace fw::test {
namespace {

class RigidbodyFixture : public PhysicsFixture {
protected:
    // The cube's half side is 0.5, so one resting on ground whose top is at y 0 has its centre at
    // y 0.5.
    Rigidbody* Crate(const Vector3& at) {
        GameObject* g = Box("Crate", at, {1, 1, 1});
        return g->AddComponent<Rigidbody>();
    }
};

TEST_F(RigidbodyFixture, FallsAndRestsOnTheGround) {
    Box("Ground", {0, -0.5f, 0}, {20, 1, 20});
    Rigidbody* crate = Crate({0, 3, 0});
    // Three seconds. Falling the 2.5 units takes about 0.7, and the rest lets the crate settle.
    Frames(180);
    EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.05f);
    EXPECT_LT(math::Magnitude(crate->velocity()), 0.05f);
    // Its collider went with it.
    EXPECT_EQ(Struck({0, 0.5f, -5}, {0, 0.5f, 5}), "Crate");
    // Nothing may be left at the starting height, or the collider would have stayed behind when
    // the body fell.
    EXPECT_EQ(Struck({0, 3, -5}, {0, 3, 5}), "");
}

TEST_F(RigidbodyFixture, FreeFallFollowsGravity) {
    Rigidbody* crate = Crate({0, 100, 0});
    Frames(60);  // one second: 50 steps of 0.02 s
    float y = crate->transform().position().y;
    // The tolerance leaves room for fixed steps: adding gravity to the speed before each of 50
    // moves drops the crate 5.00 units, against 4.905 by the formula.
    EXPECT_NEAR(y, 100 - 0.5f * 9.81f, 0.15f);
    EXPECT_NEAR(crate->velocity().y, -9.81f, 0.05f);
}

TEST_F(RigidbodyFixture, DragSlowsTheFall) {
    Rigidbody* free = Crate({0, 100, 0});
    Rigidbody* dragged = Crate({10, 100, 0});
    dragged->SetDrag(5);
    Frames(60);
    // After a second, drag 5 has brought the body close to its terminal speed of about 1.96, while
    // the free one is near 9.81.
    EXPECT_LT(std::fabs(dragged->velocity().y), 0.5f * std::fabs(free->velocity().y));
    // Terminal speed with drag d is about g / d.
    EXPECT_NEAR(dragged->velocity().y, -9.81f / 5, 0.4f);
}

TEST_F(RigidbodyFixture, GravityAndKinematicSwitches) {
    Rigidbody* floating = Crate({0, 10, 0});
    floating->SetUseGravity(false);
    Rigidbody* held = Crate({5, 10, 0});
    held->SetIsKinematic(true);
    Frames(30);
    // Exact equality, because even a slight drift would mean gravity had reached the body.
    EXPECT_FLOAT_EQ(floating->transform().position().y, 10);
    EXPECT_FLOAT_EQ(held->transform().position().y, 10);
    held->SetIsKinematic(false);
    floating->SetUseGravity(true);
    // Half a second of falling covers about 1.2 units, enough to bring both below 9.
    Frames(30);
    EXPECT_LT(held->transform().position().y, 9);
    EXPECT_LT(floating->transform().position().y, 9);
}

TEST_F(RigidbodyFixture, GameMovingADynamicBodyTeleportsIt) {
    Rigidbody* crate = Crate({0, 10, 0});
    crate->SetUseGravity(false);
    Frames(2);
    crate->transform().SetPosition({4, 2, 0});
    // Gravity is off, so the crate should stay where it was put. If the simulation wrote its own
    // pose back over the transform, the crate would return to (0, 10, 0).
    Frames(2);
    EXPECT_NEAR(crate->transform().position().x, 4, 1e-4f);
    EXPECT_NEAR(crate->transform().position().y, 2, 1e-4f);
}

TEST_F(RigidbodyFixture, KinematicBodyPushesDynamicOne) {
    Box("Ground", {0, -0.5f, 0}, {40, 1, 40});
    Rigidbody* crate = Crate({0, 0.5f, 0});
    GameObject* plough = Box("Plough", {-2, 0.5f, 0}, {0.5f, 1, 3});
    auto* body = plough->AddComponent<Rigidbody>();
    body->SetIsKinematic(true);
    for (int i = 0; i < 90; ++i) {
        // Advances 0.05 a frame, or 3 units a second, up to x 2.45. The plough's front is 0.25
        // ahead of its centre, so a crate kept in front of it ends near 3.2; one that is not
        // pushed stays at 0.
        body->MovePosition({-2 + 0.05f * float(i), 0.5f, 0});
        Frames(1);
    }
    EXPECT_GT(crate->transform().position().x, 1.0f);
}

TEST_F(RigidbodyFixture, BodiesMeetEachOtherNotAStaticCopy) {
    world.SetGravity({0, 0, 0});
    Rigidbody* still = Crate({0, 0, 0});
    Rigidbody* thrown = Crate({-3, 0, 0});
    Frames(2);
    thrown->SetVelocity({5, 0, 0});
    // The faces are 2 units apart, which takes 0.4 s at speed 5, so the crates meet well within
    // this second.
    Frames(60);
    // Equal masses: the thrown one hands its speed over instead of bouncing off something immovable.
    EXPECT_GT(still->velocity().x, 2.5f);
    EXPECT_GT(thrown->velocity().x, -0.5f);
    EXPECT_LT(thrown->velocity().x, 2.5f);
}

TEST_F(RigidbodyFixture, BodyLeavesTheSimulationWithItsObject) {
    Rigidbody* crate = Crate({0, 10, 0});
    Frames(2);
    EXPECT_EQ(world.bodyCount(), 1u);
    crate->gameObject().SetActive(false);
    // Deactivating takes the body out at once, with no frame in between.
    EXPECT_EQ(world.bodyCount(), 0u);
    float y = crate->transform().position().y;
    Frames(10);
    EXPECT_FLOAT_EQ(crate->transform().position().y, y);
    crate->gameObject().SetActive(true);
    Frames(10);
    EXPECT_LT(crate->transform().position().y, y);
    engine.Destroy(&crate->gameObject());
    // Destroying, by contrast, is checked after a frame has run.
    Frames(1);
    EXPECT_EQ(world.bodyCount(), 0u);
    EXPECT_EQ(world.colliderCount(), 0u);
}

}  // namespace
}  // namespace fw::test
