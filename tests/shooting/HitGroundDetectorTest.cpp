// A flying object's ground detector: water and terrain are reported with the nearest point of their box.
#include <gtest/gtest.h>

#include "ShootingScene.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "shooting/HitGroundDetector.h"

namespace fw::test {
namespace {

// Holds the flying object and records each reported point in a list, so that a repeated report
// shows up as a second entry.
class HitGroundDetectorTest : public ShootingScene {
protected:
    // A kinematic flyer with a trigger ball under it.
    GameObject* Flyer(const Vector3& at) {
        GameObject* flyer = engine.CreateGameObject("Duck");
        flyer->transform().SetPosition(at);
        // Being kinematic, the flyer stays where SetPosition puts it instead of falling, and the
        // tests decide when it touches something.
        flyer->AddComponent<Rigidbody>()->SetIsKinematic(true);
        GameObject* feet = engine.CreateGameObject("Feet", &flyer->transform());
        auto* ball = feet->AddComponent<SphereCollider>();
        ball->SetRadius(0.25f);
        ball->SetIsTrigger(true);
        detector = feet->AddComponent<shooting::HitGroundDetector>();
        // The subscriptions are kept in members so that they last as long as the lists they fill.
        water = detector->OnHitWater.Subscribe([this](Vector3 p) { waterHits.push_back(p); });
        terrain = detector->OnHitTerrain.Subscribe([this](Vector3 p) { terrainHits.push_back(p); });
        return flyer;
    }

    shooting::HitGroundDetector* detector = nullptr;
    std::vector<Vector3> waterHits, terrainHits;
    Subscription water, terrain;
};

TEST_F(HitGroundDetectorTest, WaterAndTerrainAreReportedAndOtherThingsAreNot) {
    Box("Pond", {0, -0.5f, 0}, {4, 1, 4}, "Water");
    Box("Field", {10, -0.5f, 0}, {4, 1, 4}, "Terrain");
    Box("Rock", {20, -0.5f, 0}, {4, 1, 4}, "Rock");
    GameObject* duck = Flyer({0, 3, 0});
    Frames(3);
    // At height 0.1 the ball of radius 0.25 reaches down to -0.15, through the pond's top at 0.
    duck->transform().SetPosition({0.5f, 0.1f, 0});
    Frames(5);
    // The ball stays in the water for five frames, yet only one report may come: entering counts,
    // staying does not.
    ASSERT_EQ(waterHits.size(), 1u);
    EXPECT_LT(math::Distance(waterHits[0], {0.5f, 0.0f, 0.0f}), 1e-3f);  // the top of the pond under it
    duck->transform().SetPosition({10, 0.1f, 1});
    Frames(5);
    ASSERT_EQ(terrainHits.size(), 1u);
    EXPECT_LT(math::Distance(terrainHits[0], {10.0f, 0.0f, 1.0f}), 1e-3f);
    // The rock has the same shape and height as the others, so only its kind can keep it from
    // being reported.
    duck->transform().SetPosition({20, 0.1f, 0});
    Frames(5);
    EXPECT_EQ(waterHits.size(), 1u);
    EXPECT_EQ(terrainHits.size(), 1u);
}

}  // namespace
}  // namespace fw::test
