// Joint records refuse a joint of another kind, keeping the common part.
#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/physics/FixedJoint.h"
#include "platform/physics/HingeJoint.h"
#include "targets/ConfigurableJointData.h"
#include "targets/HingeJointData.h"

namespace fw::targets {
namespace {

// Axis and anchor belong to every joint and are copied in both directions even when the kinds
// differ. The part that only one kind has is skipped, and an error is logged.
TEST(JointDataTest, RecordOfAnotherKindKeepsOnlyTheCommonPart) {
    Engine engine;
    GameObject* g = engine.CreateGameObject("Gate");
    auto* fixed = g->AddComponent<FixedJoint>();
    fixed->SetAxis({0, 0, 1});
    LogCapture log;
    HingeJointData hinge;
    hinge.useLimits = true;
    hinge.Save(*fixed);
    EXPECT_EQ(hinge.axis, Vector3(0, 0, 1));
    EXPECT_TRUE(hinge.useLimits) << "the hinge part is left as it was";
    EXPECT_TRUE(log.Contains("HingeJointData: the joint on \"Gate\" is of another kind"));
    ConfigurableJointData conf;
    conf.anchor = {1, 2, 3};
    conf.RestoreData(*fixed);
    EXPECT_EQ(fixed->anchor(), Vector3(1, 2, 3));
    // One error comes from saving into the hinge record and one from restoring the configurable
    // record.
    EXPECT_EQ(log.Count(LogLevel::Error, "is of another kind"), 2);
}

TEST(JointDataTest, RestoreAddsAJointOfTheRecordsKind) {
    Engine engine;
    GameObject* g = engine.CreateGameObject("Gate");
    HingeJointData record;
    record.useSpring = true;
    record.spring = {4, 1, 30};
    // The object has no joint yet, so the record must add one. It returns the new joint with its
    // settings already applied, and no engine step is needed before they are read.
    Joint* j = record.Restore(*g);
    ASSERT_EQ(j, g->GetComponent<HingeJoint>());
    EXPECT_EQ(g->GetComponent<HingeJoint>()->spring(), (JointSpring{4, 1, 30}));
}

}  // namespace
}  // namespace fw::targets
