// Joints: hinge, fixed and configurable constraints between bodies or to the world.
#include "PhysicsFixture.h"
#include "platform/physics/ConfigurableJoint.h"
#include "platform/physics/FixedJoint.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/Rigidbody.h"

namespace fw::test {
namespace {

// Joint tests share these helpers and the pointers they fill in. Pendulum sets body, which
// SwingDegrees reads, and Hanging sets carrier and load; until then the pointers are null, so call
// the helper first.
class JointFixture : public PhysicsFixture {
protected:
    // A 0.5 m cube two metres below a hinge point at the origin, swinging about z.
    HingeJoint* Pendulum(const Vector3& com = {0, 0, 0}) {
        GameObject* bob = Box("Bob", {0, -2, 0}, {0.5f, 0.5f, 0.5f});
        body = bob->AddComponent<Rigidbody>();
        body->SetCenterOfMass(com);
        auto* hinge = bob->AddComponent<HingeJoint>();
        // The anchor is measured from the cube: (0, -2, 0) plus (0, 2, 0) puts the pivot at the
        // world's origin.
        hinge->SetAnchor({0, 2, 0});
        hinge->SetAxis({0, 0, 1});
        return hinge;
    }
    // A kinematic unit cube at (0, 5, 0) and a dynamic one hanging from it by a joint of kind J.
    template <typename J>
    J* Hanging() {
        carrier = Box("Carrier", {0, 5, 0}, {1, 1, 1})->AddComponent<Rigidbody>();
        // A kinematic carrier is not moved by gravity or by the load, so what the load does is
        // down to the joint.
        carrier->SetIsKinematic(true);
        load = Box("Load", {0, 3, 0}, {1, 1, 1});
        load->AddComponent<Rigidbody>();
        auto* joint = load->AddComponent<J>();
        joint->SetConnectedBody(carrier);
        return joint;
    }
    Rigidbody* carrier = nullptr;
    GameObject* load = nullptr;

    float SwingDegrees() const {  // from hanging straight down, about z
        Vector3 p = body->transform().position();
        // y is negated so that hanging straight down reads 0: at (0, -2) this is atan2(0, 2). At
        // (2, 0) it gives 90 degrees.
        return std::atan2(p.x, -p.y) * math::kRad2Deg;
    }
    Rigidbody* body = nullptr;
};

TEST_F(JointFixture, HingeSwingsAboutItsAxisOnly) {
    HingeJoint* hinge = Pendulum();
    Frames(2);  // the first physics step makes the constraint
    ASSERT_TRUE(hinge->isConnected());
    body->SetVelocity({3, 0, 0.5f});  // the sideways part must be taken away by the hinge
    float largest = 0;
    for (int i = 0; i < 120; ++i) {
        Frames(1);
        Vector3 p = body->transform().position();
        // The pivot is the origin, so the distance from it is the length of the pendulum and must
        // stay at 2 m.
        EXPECT_NEAR(math::Magnitude(p), 2.0f, 0.03f);
        EXPECT_NEAR(p.z, 0.0f, 0.03f);
        largest = std::max(largest, std::fabs(SwingDegrees()));
    }
    EXPECT_GT(largest, 20.0f);
    // Sizes are compared without their signs, so this does not settle which way the hinge counts
    // as positive.
    EXPECT_NEAR(std::fabs(hinge->angle()), std::fabs(SwingDegrees()), 2.0f);
}

TEST_F(JointFixture, HingeLimitsHoldTheSwing) {
    HingeJoint* hinge = Pendulum();
    hinge->SetUseLimits(true);
    hinge->SetLimits({-10, 10, 0, 0.2f, 0});
    Frames(2);
    // By energy, 3 m/s lifts the cube 9 / (2 * 9.81) = 0.46 m. On a 2 m arm the cosine is then 1 -
    // 0.46 / 2 = 0.77, which is about 40 degrees.
    body->SetVelocity({3, 0, 0});  // free, it would swing to 40 degrees
    float largest = 0;
    for (int i = 0; i < 120; ++i) {
        Frames(1);
        largest = std::max(largest, std::fabs(SwingDegrees()));
    }
    // Bullet's limit stops a 1.5 rad/s swing within a few steps past it.
    EXPECT_LT(largest, 14.5f);
    // The lower bound shows that the cube really swung as far as the limit; a hinge that was stuck
    // would pass the upper bound too.
    EXPECT_GT(largest, 9.0f);
    EXPECT_LT(std::fabs(SwingDegrees()), 10.5f) << "and holds it within the limits afterwards";
}

TEST_F(JointFixture, HingeSpringTurnsTowardItsTarget) {
    HingeJoint* hinge = Pendulum();
    // Without gravity the spring alone decides where the cube comes to rest, so it can settle on
    // its target of 30 degrees.
    world.SetGravity({0, 0, 0});
    hinge->SetUseSpring(true);
    hinge->SetSpring({2, 0.5f, 30});
    Frames(400);
    EXPECT_NEAR(std::fabs(SwingDegrees()), 30.0f, 3.0f);
}

TEST_F(JointFixture, CentreOfMassBelowThePivotRightsTheBody) {
    // The pivot at the body's own origin: only the centre of mass decides whether it turns upright.
    auto make = [&](const char* name, float x, const Vector3& com) {
        GameObject* g = Box(name, {x, 0, 0}, {0.5f, 2, 0.5f});
        g->transform().SetEulerAngles({0, 0, 40});
        auto* b = g->AddComponent<Rigidbody>();
        b->SetCenterOfMass(com);
        // Drag takes energy out of the swing while still letting the body pass through upright.
        b->SetAngularDrag(2);
        g->AddComponent<HingeJoint>()->SetAxis({0, 0, 1});
        return g;
    };
    // The centre of mass lies 10 m below the pivot, so at a tilt of 40 degrees gravity has a long
    // lever to turn the body back.
    GameObject* weighted = make("Weighted", 0, {0, -10, 0});
    // Here the centre of mass is the pivot itself: gravity has no lever, and the body should keep
    // its 40 degrees. It stands 5 m to the side, clear of the other.
    GameObject* balanced = make("Balanced", 5, {0, 0, 0});
    float nearestUpright = 90;
    for (int i = 0; i < 240; ++i) {
        Frames(1);
        // The smallest angle over the whole run is kept, because the body swings on past upright
        // and may be tilted again at the end.
        nearestUpright = std::min(nearestUpright, math::Angle(weighted->transform().up(), math::kUp));
        EXPECT_NEAR(weighted->transform().position().x, 0, 0.02f) << "turns about the pivot, not about its centre";
    }
    EXPECT_LT(nearestUpright, 2.0f) << "swings back through upright";
    EXPECT_NEAR(math::Angle(balanced->transform().up(), math::kUp), 40.0f, 1.0f);
}

TEST_F(JointFixture, FixedJointCarriesTheConnectedBody) {
    Hanging<FixedJoint>();
    for (int i = 0; i < 60; ++i) {
        // 0.05 m a frame is 3 m/s at 60 frames a second, ending at x = 2.95.
        carrier->MovePosition({0.05f * float(i), 5, 0});
        Frames(1);
    }
    // The load began 2 m below its carrier, at y = 3 against 5, and a fixed joint has to keep that
    // offset while moving.
    Vector3 offset = load->transform().position() - carrier->transform().position();
    EXPECT_NEAR(offset.x, 0, 0.1f);
    EXPECT_NEAR(offset.y, -2, 0.1f);
}

TEST_F(JointFixture, ConfigurableMotionsLockLimitOrFree) {
    struct Case {
        const char* what;
        ConfigurableJointMotion y;
        float limit;
        float expectedDrop;  // after two seconds of gravity
    };
    const Case cases[] = {
        {"locked", ConfigurableJointMotion::Locked, 0, 0},
        {"limited to 0.5 m", ConfigurableJointMotion::Limited, 0.5f, 0.5f},
        {"free", ConfigurableJointMotion::Free, 0, 9.81f * 2 * 2 / 2},
    };
    // A separate engine for each case, so that no body or joint of an earlier one is left in the
    // world.
    for (const Case& c : cases) {
        Engine local;
        Physics::Attach(local);
        GameObject* g = local.CreateGameObject("Bob");
        g->transform().SetPosition({0, 100, 0});
        g->AddComponent<BoxCollider>();
        g->AddComponent<Rigidbody>();
        // No connected body is set, so the joint holds the cube to the world at the place where it
        // starts.
        auto* joint = g->AddComponent<ConfigurableJoint>();
        joint->SetXMotion(ConfigurableJointMotion::Locked);
        joint->SetZMotion(ConfigurableJointMotion::Locked);
        joint->SetYMotion(c.y);
        joint->SetLinearLimit({c.limit, 0, 0});
        // 120 steps of 1/60 s make the two seconds. A free cube falls 9.81 * 2 * 2 / 2 = 19.62 m
        // in that time, and the tolerance grows with the drop to about 0.44 m.
        for (int i = 0; i < 120; ++i) local.Step(1.0f / 60.0f);
        EXPECT_NEAR(100 - g->transform().position().y, c.expectedDrop, 0.05f + 0.02f * c.expectedDrop) << c.what;
    }
}

TEST_F(JointFixture, ConfigurableAngularLockStopsTheTurn) {
    GameObject* g = Box("Wheel", {0, 0, 0}, {1, 1, 1});
    auto* b = g->AddComponent<Rigidbody>();
    // The linear motions are not locked in this test, so gravity would pull the cube away.
    b->SetUseGravity(false);
    b->SetAngularDrag(0);
    auto* joint = g->AddComponent<ConfigurableJoint>();
    joint->SetAngularYMotion(ConfigurableJointMotion::Locked);
    joint->SetAngularZMotion(ConfigurableJointMotion::Locked);
    Frames(2);
    b->SetAngularVelocity({2, 2, 0});  // about x is free, about y is not
    Frames(30);
    Vector3 w = b->angularVelocity();
    EXPECT_NEAR(w.y, 0, 0.05f);
    // Spin about x has to survive; a joint that stopped every turn would pass the check on y.
    EXPECT_GT(std::fabs(w.x), 1.0f);
}

TEST_F(JointFixture, ConfigurableAngularLimitsAndDrive) {
    // Turning about x only, pushed at 3 rad/s; free, limited to -10..20 degrees, or held by a drive.
    auto turned = [&](const char* name, float x) {
        GameObject* g = Box(name, {x, 0, 0}, {1, 1, 1});
        auto* b = g->AddComponent<Rigidbody>();
        b->SetUseGravity(false);
        b->SetAngularDrag(0);
        auto* j = g->AddComponent<ConfigurableJoint>();
        j->SetXMotion(ConfigurableJointMotion::Locked);
        j->SetYMotion(ConfigurableJointMotion::Locked);
        j->SetZMotion(ConfigurableJointMotion::Locked);
        j->SetAngularYMotion(ConfigurableJointMotion::Locked);
        j->SetAngularZMotion(ConfigurableJointMotion::Locked);
        return j;
    };
    // The three cubes stand 3 m apart, so with sides of 1 m they cannot touch while turning.
    ConfigurableJoint* free = turned("Free", 0);
    ConfigurableJoint* limited = turned("Limited", 3);
    limited->SetAngularXMotion(ConfigurableJointMotion::Limited);
    limited->SetLowAngularXLimit({-10, 0, 0});
    limited->SetHighAngularXLimit({20, 0, 0});
    ConfigurableJoint* driven = turned("Driven", 6);
    driven->SetAngularXDrive({0.2f, 0.02f, 100});
    Frames(2);
    for (ConfigurableJoint* j : {free, limited, driven}) j->body()->SetAngularVelocity({3, 0, 0});
    // The first two start outside the expected range, so the first frame replaces them with real
    // angles.
    float limitedMost = -90, limitedLeast = 90, drivenMost = 0;
    for (int i = 0; i < 300; ++i) {
        Frames(1);
        // The signed angle from world up to the cube's up about x. The sign is needed because the
        // two limits differ: -10 on one side and 20 on the other.
        auto pitch = [](ConfigurableJoint* j) { return math::SignedAngle(math::kUp, j->transform().up(), math::kRight); };
        limitedMost = std::max(limitedMost, pitch(limited));
        limitedLeast = std::min(limitedLeast, pitch(limited));
        drivenMost = std::max(drivenMost, std::fabs(pitch(driven)));
    }
    // With drag at 0 and this axis free, the push of 3 rad/s should last through all 300 frames.
    EXPECT_GT(std::fabs(free->body()->angularVelocity().x), 2.9f) << "nothing slows the free one";
    EXPECT_LT(limitedMost, 25.0f);
    EXPECT_GT(limitedLeast, -15.0f);
    EXPECT_GT(limitedMost, 15.0f) << "it does reach the limit";
    // It must turn noticeably before coming back, so a drive that merely locks the axis fails
    // here.
    EXPECT_GT(drivenMost, 10.0f);
    EXPECT_LT(drivenMost, 170.0f) << "the drive turns it back before a half turn";
}

// The joint belongs to the load, so it outlives both its partner and its own body. The constraint
// in the world has to follow what is left: first held to the world, then gone, then made again.
TEST_F(JointFixture, LosingEitherBodyDropsTheConstraintSafely) {
    auto* joint = Hanging<HingeJoint>();
    Frames(2);
    EXPECT_EQ(world.jointCount(), 1u);
    engine.Destroy(&carrier->gameObject());
    // Frames are run after every change, so that the removal and the next physics steps take
    // effect before the checks.
    Frames(2);
    EXPECT_EQ(joint->connectedBody(), nullptr);
    EXPECT_EQ(world.jointCount(), 1u) << "held by the world once its partner is gone";
    // Just the body is destroyed; the object and its joint component stay, which is why the joint
    // can still be asked below.
    engine.Destroy(load->GetComponent<Rigidbody>());
    Frames(2);
    EXPECT_EQ(world.jointCount(), 0u);
    EXPECT_FALSE(joint->isConnected());
    load->AddComponent<Rigidbody>();
    Frames(2);
    EXPECT_TRUE(joint->isConnected()) << "a new body on the object is held again";
}

}  // namespace
}  // namespace fw::test
