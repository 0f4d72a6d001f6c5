// Switching an object's rigid body and joints off and on keeps their settings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/ConfigurableJoint.h"
#include "platform/physics/FixedJoint.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "targets/PhysicsToggler.h"

namespace fw::targets {
namespace {

// Each test builds a door jointed to a post, sends requests to the toggler, runs physics frames
// and then looks at three things: the components on the door, the counts in the physics world and
// the events heard.
class PhysicsTogglerTest : public ::testing::Test {
protected:
    Engine engine;
    // Members are set up in the order they are declared, so the engine has to stand above this
    // reference to its physics world.
    PhysicsWorld& world = Physics::Attach(engine);
    GameObject* post = nullptr;   // what the door hangs on
    GameObject* door = nullptr;
    PhysicsToggler* toggler = nullptr;
    std::vector<std::string> heard;

    // A door on a hinge and a configurable joint to a kinematic post; optionally a fixed joint too.
    void Build(bool withFixedJoint) {
        CreationBatch batch(engine);
        post = engine.CreateGameObject("Post");
        post->transform().SetPosition({0, 2, 0});
        post->AddComponent<BoxCollider>();
        post->AddComponent<Rigidbody>()->SetIsKinematic(true);
        door = engine.CreateGameObject("Door");
        door->transform().SetPosition({1, 2, 0});
        door->AddComponent<BoxCollider>()->SetSize({1, 2, 0.1f});
        door->AddComponent<Rigidbody>()->SetMass(3);
        auto* hinge = door->AddComponent<HingeJoint>();
        hinge->SetConnectedBody(post->GetComponent<Rigidbody>());
        hinge->SetAxis({0, 1, 0});
        hinge->SetAnchor({-0.5f, 0, 0});
        door->AddComponent<ConfigurableJoint>()->SetConnectedBody(post->GetComponent<Rigidbody>());
        if (withFixedJoint) door->AddComponent<FixedJoint>();
        // The toggler comes last because it keeps records only for the body and joints it finds at
        // creation.
        toggler = door->AddComponent<PhysicsToggler>();
    }
    void Listen() {
        toggler->OnJointsEnabled.Attach([this](PhysicsToggler& t) { Note("joints on", t); });
        toggler->OnJointsDisabled.Attach([this](PhysicsToggler& t) { Note("joints off", t); });
        toggler->OnRigidbodiesEnabled.Attach([this](PhysicsToggler& t) { Note("bodies on", t); });
        toggler->OnRigidbodiesDisabled.Attach([this](PhysicsToggler& t) { Note("bodies off", t); });
    }
    // Besides noting the event, this checks that the toggler passes itself to the listener.
    void Note(const char* what, PhysicsToggler& t) {
        EXPECT_EQ(&t, toggler);
        heard.push_back(what);
    }
    // Frames until one has run a physics step, then the rest of that frame.
    void PhysicsFrame() {
        // One frame of 1/60 second can pass without a physics step. The fixed time changes only
        // when a step runs, so frames are repeated until it differs from this value.
        const double before = engine.time().fixedTime;
        while (engine.time().fixedTime == before) engine.Step(1.0f / 60.0f);
    }
    // The kinds of physics components on the door, in order.
    std::vector<std::string> Kinds() const {
        std::vector<std::string> out;
        // The collider is left out, so an empty list means that the body and all joints are gone,
        // not that the door is bare.
        for (auto& c : door->components()) {
            if (dynamic_cast<Rigidbody*>(c.get())) out.push_back("Rigidbody");
            if (dynamic_cast<HingeJoint*>(c.get())) out.push_back("HingeJoint");
            if (dynamic_cast<ConfigurableJoint*>(c.get())) out.push_back("ConfigurableJoint");
            if (dynamic_cast<FixedJoint*>(c.get())) out.push_back("FixedJoint");
        }
        return out;
    }
};

// The door has no fixed joint here, so that record stays null. The wanted state and the present
// state both start as enabled.
TEST_F(PhysicsTogglerTest, RecordsOnlyForTheComponentsFoundAtCreation) {
    Build(false);
    EXPECT_NE(toggler->rigidbodyData(), nullptr);
    EXPECT_NE(toggler->hingeJointData(), nullptr);
    EXPECT_NE(toggler->configurableJointData(), nullptr);
    EXPECT_EQ(toggler->fixedJointData(), nullptr);
    EXPECT_TRUE(toggler->areRigidboidesEnabled());
    EXPECT_TRUE(toggler->areJointsEnabled());
    EXPECT_TRUE(toggler->shouldRigidbodiesBeEnabled());
    EXPECT_TRUE(toggler->shouldJointsBeEnabled());
}

TEST_F(PhysicsTogglerTest, RequestsWaitForThePhysicsStepAndAreAnnouncedAfterIt) {
    Build(false);
    Listen();
    engine.Step(1.0f / 60.0f);  // too short for a physics step
    // This makes sure no physics step has run yet, so the checks below see the state before the
    // request is carried out.
    ASSERT_EQ(engine.time().fixedTime, 0.0);
    toggler->DisableJoints();
    // A request changes the wanted state at once, while the joints themselves stay until the next
    // physics step. Code that asks between the two gets different answers from the two methods.
    EXPECT_TRUE(toggler->areJointsEnabled());
    EXPECT_FALSE(toggler->shouldJointsBeEnabled());
    EXPECT_NE(toggler->hingeJoint(), nullptr);
    PhysicsFrame();
    EXPECT_FALSE(toggler->areJointsEnabled());
    EXPECT_EQ(toggler->hingeJoint(), nullptr);
    EXPECT_EQ(Kinds(), std::vector<std::string>{"Rigidbody"});
    EXPECT_EQ(heard, std::vector<std::string>{"joints off"});
    // A further step with nothing requested must neither switch nor announce again.
    PhysicsFrame();
    EXPECT_EQ(heard.size(), 1u) << "announced once";
}

TEST_F(PhysicsTogglerTest, RequestMatchingThePresentStateDoesNothing) {
    Build(true);
    Listen();
    // Both are already enabled, so the wanted state equals the present one. No component is
    // replaced and no listener is called.
    toggler->EnableJoints();
    toggler->EnableRigidbodies();
    PhysicsFrame();
    PhysicsFrame();
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(Kinds(), (std::vector<std::string>{"Rigidbody", "HingeJoint", "ConfigurableJoint", "FixedJoint"}));
}

TEST_F(PhysicsTogglerTest, BothOffInOneStepThenBothOnInOneStep) {
    Build(false);
    Listen();
    PhysicsFrame();
    // The requests are made with the bodies first, yet the joints are announced first below. The
    // order of the events doesn't depend on the order of the calls.
    toggler->DisableRigidbodies();
    toggler->DisableJoints();
    PhysicsFrame();
    EXPECT_TRUE(Kinds().empty());
    EXPECT_EQ(world.jointCount(), 0u);
    EXPECT_EQ(heard, (std::vector<std::string>{"joints off", "bodies off"}));
    // With its body gone the door must not fall under gravity, so one more physics frame has to
    // leave it exactly here.
    const Vector3 restedAt = door->transform().position();
    PhysicsFrame();
    EXPECT_EQ(door->transform().position(), restedAt) << "without a body nothing moves it";

    heard.clear();
    // This time the joints are requested first, and still the body must be made before them, since
    // a joint acts on the body of its object.
    toggler->EnableJoints();
    toggler->EnableRigidbodies();
    PhysicsFrame();
    // The body is back before the joints, so the new joints find it at once.
    EXPECT_EQ(Kinds(), (std::vector<std::string>{"Rigidbody", "HingeJoint", "ConfigurableJoint"}));
    EXPECT_EQ(toggler->hingeJoint()->body(), toggler->rigidBody());
    EXPECT_EQ(heard, (std::vector<std::string>{"joints on", "bodies on"}));
    // The new joints exist after the previous step. This further one gives them time to connect in
    // the physics world before that is checked.
    PhysicsFrame();
    EXPECT_TRUE(toggler->hingeJoint()->isConnected());
    EXPECT_TRUE(toggler->configurableJoint()->isConnected());
    // The hinge and the configurable joint are the two; nothing may be left from before the
    // switch.
    EXPECT_EQ(world.jointCount(), 2u);
}

TEST_F(PhysicsTogglerTest, WithoutAFixedJointNoneComesBack) {
    Build(false);
    toggler->DisableJoints();
    PhysicsFrame();
    toggler->EnableJoints();
    PhysicsFrame();
    EXPECT_EQ(door->GetComponent<FixedJoint>(), nullptr);
    EXPECT_EQ(toggler->fixedJoint(), nullptr);
    EXPECT_EQ(toggler->fixedJointData(), nullptr);
    EXPECT_NE(toggler->hingeJoint(), nullptr);
}

// The records made at creation would be out of date here. The settings must be saved again when
// the components are taken away, so changes made to them while they were live survive the round
// trip.
TEST_F(PhysicsTogglerTest, SettingsChangedOnLiveComponentsAreTheOnesThatComeBack) {
    Build(true);
    GameObject* frame = engine.CreateGameObject("Frame");
    frame->AddComponent<Rigidbody>()->SetIsKinematic(true);
    PhysicsFrame();

    auto* hinge = door->GetComponent<HingeJoint>();
    // The hinge moves from the post to the new frame, while the configurable joint stays on the
    // post. This shows that each record keeps its own connected body.
    hinge->SetConnectedBody(frame->GetComponent<Rigidbody>());
    hinge->SetAxis({0, 0, 1});
    hinge->SetAnchor({0.5f, 1, 0});
    hinge->SetUseLimits(true);
    hinge->SetLimits({-20, 45, 0.3f, 0.5f, 0.1f});
    hinge->SetUseSpring(true);
    hinge->SetSpring({10, 2, 15});
    auto* conf = door->GetComponent<ConfigurableJoint>();
    conf->SetSecondaryAxis({0, 0, 1});
    conf->SetXMotion(ConfigurableJointMotion::Locked);
    conf->SetYMotion(ConfigurableJointMotion::Limited);
    conf->SetAngularXMotion(ConfigurableJointMotion::Limited);
    conf->SetAngularZMotion(ConfigurableJointMotion::Locked);
    conf->SetLowAngularXLimit({-30, 0.1f, 0});
    conf->SetHighAngularXLimit({60, 0.2f, 0});
    conf->SetAngularYLimit({25, 0, 0.5f});
    conf->SetAngularZLimit({5, 0, 0});
    conf->SetAngularXDrive({100, 5, 50});
    conf->SetAngularYZDrive({20, 1, 10});
    auto* body = door->GetComponent<Rigidbody>();
    body->SetMass(7);
    body->SetDrag(0.5f);
    body->SetAngularDrag(2);
    body->SetIsKinematic(true);

    // Joints and body go in the same step and come back in the same step, so the new joints must
    // find both their own new body and the bodies they were connected to.
    toggler->DisableJoints();
    toggler->DisableRigidbodies();
    PhysicsFrame();
    toggler->EnableRigidbodies();
    toggler->EnableJoints();
    PhysicsFrame();

    // From here on the earlier hinge and body pointers serve only for comparison, because the
    // components they pointed to have been removed.
    HingeJoint* h = toggler->hingeJoint();
    ASSERT_NE(h, nullptr);
    ASSERT_NE(h, hinge) << "a fresh joint";
    EXPECT_EQ(h->connectedBody(), frame->GetComponent<Rigidbody>());
    EXPECT_EQ(h->axis(), Vector3(0, 0, 1));
    EXPECT_EQ(h->anchor(), Vector3(0.5f, 1, 0));
    EXPECT_TRUE(h->useLimits());
    EXPECT_EQ(h->limits(), (JointLimits{-20, 45, 0.3f, 0.5f, 0.1f}));
    EXPECT_TRUE(h->useSpring());
    EXPECT_EQ(h->spring(), (JointSpring{10, 2, 15}));

    ConfigurableJoint* c = toggler->configurableJoint();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->connectedBody(), post->GetComponent<Rigidbody>());
    EXPECT_EQ(c->secondaryAxis(), Vector3(0, 0, 1));
    EXPECT_EQ(c->xMotion(), ConfigurableJointMotion::Locked);
    EXPECT_EQ(c->yMotion(), ConfigurableJointMotion::Limited);
    // This motion and the angular one about y were never set, so they must come back as Free and
    // not pick up a neighbour's value.
    EXPECT_EQ(c->zMotion(), ConfigurableJointMotion::Free);
    EXPECT_EQ(c->angularXMotion(), ConfigurableJointMotion::Limited);
    EXPECT_EQ(c->angularYMotion(), ConfigurableJointMotion::Free);
    EXPECT_EQ(c->angularZMotion(), ConfigurableJointMotion::Locked);
    EXPECT_EQ(c->lowAngularXLimit(), (SoftJointLimit{-30, 0.1f, 0}));
    EXPECT_EQ(c->highAngularXLimit(), (SoftJointLimit{60, 0.2f, 0}));
    EXPECT_EQ(c->angularYLimit(), (SoftJointLimit{25, 0, 0.5f}));
    EXPECT_EQ(c->angularZLimit(), (SoftJointLimit{5, 0, 0}));
    EXPECT_EQ(c->angularXDrive(), (JointDrive{100, 5, 50}));
    EXPECT_EQ(c->angularYZDrive(), (JointDrive{20, 1, 10}));

    ASSERT_NE(toggler->fixedJoint(), nullptr);
    // The fixed joint was made without a connected body, which holds it to the world. Restoring
    // must keep that null.
    EXPECT_EQ(toggler->fixedJoint()->connectedBody(), nullptr);

    Rigidbody* b = toggler->rigidBody();
    ASSERT_NE(b, nullptr);
    EXPECT_NE(b, body);
    EXPECT_FLOAT_EQ(b->mass(), 7);
    EXPECT_FLOAT_EQ(b->drag(), 0.5f);
    EXPECT_FLOAT_EQ(b->angularDrag(), 2);
    EXPECT_TRUE(b->isKinematic());
}

TEST_F(PhysicsTogglerTest, ConnectedObjectGoneMeansHeldByTheWorld) {
    Build(false);
    toggler->DisableJoints();
    PhysicsFrame();
    // The post is destroyed while the joints exist only as records, so there is no live joint to
    // notice the loss. The records have to cope with a connected body that is gone.
    engine.Destroy(post);
    PhysicsFrame();
    toggler->EnableJoints();
    PhysicsFrame();
    PhysicsFrame();
    // With nothing left to connect to, the joint comes back with a null body and hangs on a fixed
    // place in the world, which still counts as connected.
    EXPECT_EQ(toggler->hingeJoint()->connectedBody(), nullptr);
    EXPECT_TRUE(toggler->hingeJoint()->isConnected());
}

TEST_F(PhysicsTogglerTest, ObjectWithoutABodyStillSwitchesAndAnnounces) {
    GameObject* g = engine.CreateGameObject("Plain");
    auto* t = g->AddComponent<PhysicsToggler>();
    // No body at creation means no record. The switch still keeps its state and tells its
    // listeners, but it has nothing to remove or bring back.
    EXPECT_EQ(t->rigidbodyData(), nullptr);
    std::vector<std::string> got;
    t->OnRigidbodiesDisabled.Attach([&](PhysicsToggler&) { got.push_back("off"); });
    t->OnRigidbodiesEnabled.Attach([&](PhysicsToggler&) { got.push_back("on"); });
    t->DisableRigidbodies();
    // The physics frame between the two requests lets the first be carried out before the opposite
    // one is made, so both are announced.
    PhysicsFrame();
    t->EnableRigidbodies();
    PhysicsFrame();
    EXPECT_EQ(got, (std::vector<std::string>{"off", "on"}));
    // Enabling must not add a body that the object never had.
    EXPECT_EQ(g->GetComponent<Rigidbody>(), nullptr);
}

TEST_F(PhysicsTogglerTest, BodyAndJointsCanBeSwitchedManyTimes) {
    Build(true);
    for (int round = 0; round < 3; ++round) {
        toggler->DisableRigidbodies();
        toggler->DisableJoints();
        PhysicsFrame();
        ASSERT_TRUE(Kinds().empty()) << round;
        toggler->EnableRigidbodies();
        toggler->EnableJoints();
        PhysicsFrame();
        // The four are the body and the hinge, configurable and fixed joints. A larger number
        // would mean that a round added a component twice.
        ASSERT_EQ(Kinds().size(), 4u) << round;
    }
    PhysicsFrame();
    // After three rounds the world holds the door's three joints and two bodies, those of post and
    // door. Anything not released in an earlier round would raise these counts.
    EXPECT_EQ(world.jointCount(), 3u);
    EXPECT_EQ(world.bodyCount(), 2u);
}

}  // namespace
}  // namespace fw::targets
