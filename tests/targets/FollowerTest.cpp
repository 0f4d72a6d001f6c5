// Objects pinned or following: a pseudo child follows its parent's motion but not its scale and goes
// with it; a pinned object keeps its place in its parent; a weighted body; effects started afresh.
#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"
#include "targets/PlayParticleSystemsAtStart.h"
#include "targets/PseudoChild.h"
#include "targets/RestoreLocalPosition.h"
#include "targets/SetCenterOfMass.h"
#include "../ExpectVector.h"

namespace fw::targets::test {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The scale is the difference from a real child. The flag leaves the cart's hierarchy and copies
// the position and rotation of a marker left in its place, but keeps the size it had.
TEST(PseudoChildTest, FollowsItsParentsMotionButNotItsScaleAndGoesWithIt) {
    Engine engine;
    GameObject* cart = engine.CreateGameObject("Cart");
    cart->transform().SetPosition({10, 0, 0});
    GameObject* flag = engine.CreateGameObject("Flag", &cart->transform());
    flag->transform().SetLocalPosition({0, 2, 0});
    flag->transform().SetLocalScale({0.5f, 0.5f, 0.5f});
    flag->AddComponent<PseudoChild>();
    // The swap happens in this first step, not when the component is added. Only after it is the
    // flag without a parent and the ghost to be found under the cart.
    engine.Step(kFrame);
    EXPECT_EQ(flag->transform().parent(), nullptr);
    ASSERT_TRUE(cart->transform().Find("GhostChild"));
    cart->transform().SetPosition({20, 0, 5});
    cart->transform().SetRotation(math::Euler(0, 90, 0));
    cart->transform().SetLocalScale({3, 3, 3});
    engine.Step(kFrame);
    // The ghost sits where the flag was in the cart, scaled with it; the flag takes its pose only.
    const Transform& ghost = *cart->transform().Find("GhostChild");
    ExpectNear(flag->transform().position(), ghost.position(), 1e-4f);
    // The ghost keeps the local place (0, 2, 0). Scaled by 3 that is (0, 6, 0), a quarter turn
    // about the upright axis leaves it there, and the cart's (20, 0, 5) brings it to (20, 6, 5).
    ExpectNear(flag->transform().position(), Vector3(20, 6, 5), 1e-4f);
    EXPECT_LT(math::Angle(flag->transform().rotation(), cart->transform().rotation()), 0.01f);
    // A true child would now measure 0.5 * 3 = 1.5 on each axis.
    ExpectNear(flag->transform().lossyScale(), Vector3(0.5f), 1e-5f);
    // The reference turns false once its object is gone, so it can still be asked after the flag's
    // destruction, when the plain pointer may not be followed.
    Ref<GameObject> ref(flag);
    engine.Destroy(cart);
    engine.Step(kFrame);
    engine.Step(kFrame);
    EXPECT_FALSE(ref);
}

TEST(RestoreLocalPositionTest, PutsItsObjectBackWhereItWasMadeEveryFrame) {
    Engine engine;
    GameObject* parent = engine.CreateGameObject("Sign post");
    GameObject* sign = engine.CreateGameObject("Sign", &parent->transform());
    sign->transform().SetLocalPosition({0, 1.5f, 0.1f});
    sign->AddComponent<RestoreLocalPosition>();
    engine.Step(kFrame);
    // Both the sign and its parent are moved. The sign's own shift must be undone while the
    // parent's is kept, which gives 5 + 0 across, 1.5 up and 0.1 deep.
    sign->transform().SetLocalPosition({3, 0, 0});
    parent->transform().SetPosition({5, 0, 0});
    engine.Step(kFrame);
    ExpectNear(sign->transform().localPosition(), Vector3(0, 1.5f, 0.1f), 1e-6f);
    ExpectNear(sign->transform().position(), Vector3(5, 1.5f, 0.1f), 1e-5f);
}

TEST(SetCenterOfMassTest, SaysWhereTheCentreWasAndPutsItFarBelowTheBody) {
    Engine engine;
    Physics::Attach(engine);
    GameObject* buoy = engine.CreateGameObject("Buoy");
    auto* body = buoy->AddComponent<Rigidbody>();
    buoy->AddComponent<SetCenterOfMass>();
    // The capture begins after the component was added, so the message counted below must come
    // from the step.
    LogCapture log;
    engine.Step(kFrame);
    // The message holds the centre as it was before the change, here zero. Reading it after the
    // move would give -10 for the height.
    EXPECT_EQ(log.Count(LogLevel::Message, "center of mass: " + math::ToString(math::kZero)), 1);
    ExpectNear(body->centerOfMass(), Vector3(0, -10, 0), 1e-6f);
    // Without a body it says so and changes nothing.
    engine.CreateGameObject("Post")->AddComponent<SetCenterOfMass>();
    engine.Step(kFrame);
    EXPECT_EQ(log.Count(LogLevel::Warning, "\"Post\" has no rigid body"), 1);
}

TEST(PlayParticleSystemsAtStartTest, StartsEveryEffectBelowItAfreshWithNothingLeftOver) {
    Engine engine;
    GameObject* fire = engine.CreateGameObject("Camp fire");
    GameObject* smoke = engine.CreateGameObject("Smoke", &fire->transform());
    auto* flames = fire->AddComponent<ParticleSystem>();
    auto* puffs = smoke->AddComponent<ParticleSystem>();
    for (ParticleSystem* p : {flames, puffs}) {
        p->burst = 10;
        p->loop = true;
        p->Emit(50);  // left from before
    }
    fire->AddComponent<PlayParticleSystemsAtStart>();
    // The 50 old particles must be cleared before the burst of 10. Were they kept, each count
    // below would be 60.
    engine.Step(kFrame);
    for (ParticleSystem* p : {flames, puffs}) {
        EXPECT_TRUE(p->isEmitting());
        EXPECT_EQ(p->particleCount(), 10);  // the burst alone
    }
}

}  // namespace
}  // namespace fw::targets::test
