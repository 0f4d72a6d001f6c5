// The bow of an archer figure: bent by the drawing hand's distance, strung through the hand.
#include <gtest/gtest.h>

#include "ShootingScene.h"
#include "platform/render/LineRenderer.h"
#include "shooting/AlliedArcherBow.h"
#include "shooting/BowEndData.h"

namespace fw::test {
namespace {

class ArcherBowTest : public ShootingScene {};

TEST_F(ArcherBowTest, TheBowBendsWithTheHandsDistanceUpToJustShortOfTheClipsEnd) {
    GameObject* bowObject = engine.Instantiate(game::kAlliedArcherBowTemplate, Vector3(0, 1, 0), math::kIdentity);
    auto* bow = bowObject->GetComponent<shooting::AlliedArcherBow>();
    GameObject* hand = engine.CreateGameObject("Hand");
    bow->SetArrowHandTransform(hand);
    bow->Initialize(false);
    EXPECT_TRUE(bowObject->transform().Find("BowLeft")->gameObject().activeSelf());
    EXPECT_FALSE(bowObject->transform().Find("Bow")->gameObject().activeSelf());

    struct Case {
        float distance;
        float bend;
    };
    auto* line = bowObject->GetComponentInChildren<LineRenderer>(true);
    // Two units of distance give a bend of 0.4, or 0.2 a unit. At that rate ten units would give
    // 2.0, so the second case can pass only if the bend is held at 0.99.
    for (const Case c : {Case{2.0f, 0.4f}, Case{10.0f, 0.99f}}) {
        // The hand goes straight back along z at the bow's own height of 1, so its distance from
        // the bow's origin is exactly c.distance.
        hand->transform().SetPosition(Vector3(0, 1, -c.distance));
        bow->Draw();
        Frames(1);
        EXPECT_NEAR(bow->bend, c.bend, 1e-4f);
        EXPECT_LT(math::Distance(line->GetPosition(1), hand->transform().position()), 1e-5f);
    }
    bow->Shoot();
    Frames(1);
    EXPECT_FLOAT_EQ(bow->bend, 0.0f);
    auto* end = bowObject->GetComponent<shooting::BowEndData>();
    // With the hand still ten units back, the string's middle point must leave it and lie halfway
    // between the two bow ends, which makes the string straight again.
    EXPECT_LT(math::Distance(line->GetPosition(1), 0.5f * (end->LeftEnd() + end->RightEnd())), 1e-5f);
}

}  // namespace
}  // namespace fw::test
