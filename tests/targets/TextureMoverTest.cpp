// The props that move a texture across a surface, and the turning sky: how far each has moved after
// a while, on the renderer of its own object or the first one below it, without moving another
// object's copy of a shared material.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/render/MeshRenderer.h"
#include "targets/CloudMapScroller.h"
#include "targets/Clouds.h"
#include "targets/SkyDomeRotator.h"
#include "targets/TextureScroll.h"
#include "targets/WaterFlow.h"

namespace fw::targets::test {
namespace {

struct MoverCase {
    const char* name;
    std::function<void(GameObject&)> add;  // puts the mover on the object
    Vector2 after2s;                       // the offset after two seconds, within 0..1
};

class TextureMovers : public ::testing::TestWithParam<MoverCase> {};

TEST_P(TextureMovers, MoveTheTextureOfTheFirstRendererBelowThemByTheirRate) {
    const MoverCase& c = GetParam();
    Engine engine;
    auto shared = MakeMaterial("Water", Color());
    // The mover sits on a parent; the surface is a child, as a scene's water often is.
    GameObject* holder = engine.CreateGameObject("Holder");
    GameObject* surface = engine.CreateGameObject("Surface", &holder->transform());
    auto* renderer = surface->AddComponent<MeshRenderer>();
    renderer->SetSharedMaterial(shared);
    GameObject* other = engine.CreateGameObject("Other");
    other->AddComponent<MeshRenderer>()->SetSharedMaterial(shared);
    c.add(*holder);
    for (int i = 0; i < 120; ++i) engine.Step(1.0f / 60.0f);
    const Vector2 offset = renderer->sharedMaterial()->mainTextureOffset;
    EXPECT_NEAR(offset.x, c.after2s.x, 2e-3f);
    EXPECT_NEAR(offset.y, c.after2s.y, 2e-3f);
    // The other object's copy stays where it was.
    EXPECT_EQ(shared->mainTextureOffset, Vector2(0.0f));
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, TextureMovers,
    ::testing::Values(
        // The game clock times the speed; a way below zero wraps round into 0..1.
        MoverCase{"WaterFlow",
                  [](GameObject& g) {
                      auto* flow = g.AddComponent<WaterFlow>();
                      flow->speedX = 0.1f;
                      flow->speedY = -0.05f;
                  },
                  {0.2f, 0.9f}},
        // A tenth of the speeds per second.
        MoverCase{"CloudMapScroller",
                  [](GameObject& g) {
                      auto* scroller = g.AddComponent<CloudMapScroller>();
                      scroller->speedX = 1.0f;
                      scroller->speedY = 2.0f;
                  },
                  {0.2f, 0.4f}},
        MoverCase{"TextureScroll",
                  [](GameObject& g) {
                      auto* scroll = g.AddComponent<TextureScroll>();
                      scroll->speed = 2.0f;
                      scroll->direction = {1.0f, -0.5f};
                  },
                  {0.4f, 0.8f}},
        MoverCase{"TextureScrollByDefault", [](GameObject& g) { g.AddComponent<TextureScroll>(); }, {0.2f, 0.2f}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(CloudsTest, EachCloudLayerDriftsItsOwnWayAtNoMoreThanItsTopSpeed) {
    Engine engine;
    Random::Seed(77);
    auto shared = MakeMaterial("Clouds", Color());
    Clouds* layers[2];
    MeshRenderer* renderers[2];
    for (int i = 0; i < 2; ++i) {
        GameObject* g = engine.CreateGameObject("Cloud layer");
        renderers[i] = g->AddComponent<MeshRenderer>();
        renderers[i]->SetSharedMaterial(shared);
        layers[i] = g->AddComponent<Clouds>();
    }
    for (int i = 0; i < 60; ++i) engine.Step(1.0f / 60.0f);
    for (int i = 0; i < 2; ++i) {
        const Vector2 v = layers[i]->velocity;
        EXPECT_LE(glm::length(v), Clouds::kMaxSpeed + 1e-6f);
        const Vector2 o = renderers[i]->sharedMaterial()->mainTextureOffset;
        const Vector2 expected = v;  // a second of drift
        EXPECT_NEAR(o.x, expected.x - std::floor(expected.x), 1e-3f);
        EXPECT_NEAR(o.y, expected.y - std::floor(expected.y), 1e-3f);
    }
    EXPECT_NE(layers[0]->velocity, layers[1]->velocity);
}

TEST(SkyDomeRotatorTest, TurnsAboutItsOwnZByATenthOfItsSpeedEveryFrameWhateverTheFrameTime) {
    for (float frameTime : {1.0f / 60.0f, 1.0f / 20.0f}) {
        Engine engine;
        GameObject* sky = engine.CreateGameObject("Sky");
        // Tipped so that its own z is the world's up, as a dome over the range is held.
        sky->transform().SetRotation(math::Euler(-90.0f, 0.0f, 0.0f));
        sky->AddComponent<SkyDomeRotator>()->speed = 3.0f;
        const Vector3 axis = sky->transform().forward();
        const Vector3 before = sky->transform().right();
        for (int i = 0; i < 50; ++i) engine.Step(frameTime);
        EXPECT_NEAR(math::Angle(sky->transform().forward(), axis), 0.0f, 0.01f);
        EXPECT_NEAR(math::Angle(before, sky->transform().right()), 50 * 0.3f, 0.05f);
    }
}

}  // namespace
}  // namespace fw::targets::test
