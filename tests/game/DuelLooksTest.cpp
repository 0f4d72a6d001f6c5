// How the duel looks, headless: Wilbur's figure on his stand and how it moves as he shoots, and the
// impact effects an arrow plays where it lands.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "../TempFolder.h"
#include "core/ConfigurationManager.h"
#include "core/GameManager.h"
#include "core/Layers.h"
#include "core/Singletons.h"
#include "game/ArcherFigure.h"
#include "game/Duel.h"
#include "game/OpponentFigure.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/null/NullRenderBackend.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSystem.h"
#include "shooting/ArrowControls.h"
#include "targets/ArrowTarget.h"
#include "targets/ComputerArcher.h"
#include "SettingsFolder.h"

namespace fw::test {
namespace {

using core::Layers;
using State = targets::ComputerArcher::State;

// Brings a duel against Wilbur to the point where its stage is active and keeps pointers to him
// and his figure. The pointers belong to objects in the engine and are good only as long as those
// live.
class DuelLooks : public ::testing::Test {
protected:
    void SetUp() override {
        UseSettingsIn(folder.path());
        // Seeded before the duel is built, so that anything random in setting it up and in
        // Wilbur's shots starts from the same state for each test.
        Random::Seed(7);
        engine.AddSystem(std::make_unique<RenderSystem>(std::make_unique<NullRenderBackend>()));
        game::StartDuel(engine, {.level = core::Level::Wilbur, .stage = 1, .autoplay = true});
        // Allows 900 frames, 15 s of game time. A fatal failure in SetUp keeps the test body from
        // running, so the tests can use archer and figure without checking them.
        ASSERT_TRUE(StepUntil([] {
            auto* gm = core::Singletons::gameManager();
            return gm && gm->isStageActive();
        }, 900));
        archer = engine.FindObjectOfType<targets::ComputerArcher>();
        ASSERT_NE(archer, nullptr);
        Transform* part = archer->transform().Find(game::kArcherFigureName);
        ASSERT_NE(part, nullptr);
        figure = part->gameObject().GetComponent<game::ArcherFigure>();
        ASSERT_NE(figure, nullptr);
    }
    void TearDown() override { core::ConfigurationManager::Reset(); }
    // Tests the condition before each step, so one that already holds costs no frame, and once
    // more after the last step. A condition may therefore also gather values, as it runs once per
    // frame.
    bool StepUntil(const std::function<bool()>& condition, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (condition()) return true;
            engine.Step(1.0f / 60.0f);
        }
        return condition();
    }

    // Declared before the engine and so destroyed after it: the folder still exists while the
    // engine shuts down.
    TempFolder folder;
    Engine engine;
    targets::ComputerArcher* archer = nullptr;
    game::ArcherFigure* figure = nullptr;
};

TEST_F(DuelLooks, WilburStandsOnHisPositionAsACheapFigureThatArrowsFlyThrough) {
    GameObject* position = engine.Find("OpponentPosition");
    ASSERT_NE(position, nullptr);
    EXPECT_TRUE(figure->transform().IsChildOf(position->transform()));
    // Passing true takes in parts that are switched off, so a collider on a hidden part would be
    // found too.
    EXPECT_TRUE(figure->gameObject().GetComponentsInChildren<Collider>(true).empty()) << "nothing in it to hit";
    size_t triangles = 0;
    const auto renderers = figure->gameObject().GetComponentsInChildren<MeshRenderer>(true);
    for (MeshRenderer* r : renderers) {
        triangles += r->mesh->triangleCount();
        const auto layer = Layers::Layer(r->gameObject().layer());
        // The figure must stay off the layers of the player's bow and the menus, which the arrow
        // mask further down also leaves out. A part on one of them could pass the cast without
        // proving anything.
        EXPECT_TRUE(layer != Layers::Layer::PlayerBow && layer != Layers::Layer::Menu &&
                    layer != Layers::Layer::MenuBackground) << r->gameObject().name();
    }
    // The limits on renderers and triangles keep the figure cheap; the lower limit on triangles
    // shows that there is something to see.
    EXPECT_LE(renderers.size(), 6u);
    EXPECT_GT(triangles, 100u);
    EXPECT_LT(triangles, 1500u);
    // Feet on the stand below the archer's eye, the head near it.
    const Vector3 feet = figure->transform().position();
    EXPECT_NEAR(position->transform().position().y - feet.y, 1.4f, 0.01f);
    // An arrow's segment straight through the chest meets nothing.
    const Vector3 side = figure->transform().right();
    RaycastHit hit;
    // Starts from all layers and takes four away, so anything on the remaining layers would stop
    // the cast.
    const int arrowMask = ~(Layers::Mask(Layers::Layer::PlayerBow) | Layers::Mask(Layers::Layer::Menu) |
                            Layers::Mask(Layers::Layer::MenuBackground) | Layers::Mask(Layers::Layer::Ignore_Raycast));
    // The segment is 2 units long, from one side of the figure to the other at 1.1 above its feet.
    EXPECT_FALSE(Physics::Linecast(feet + Vector3(0, 1.1f, 0) - side, feet + Vector3(0, 1.1f, 0) + side, hit, arrowMask))
        << (hit.gameObject() ? hit.gameObject()->name() : std::string());
}

TEST_F(DuelLooks, TheFigureTurnsToItsTargetLiftsAndDrawsTheBowThenLowersItAfterTheShot) {
    ASSERT_TRUE(StepUntil([&] { return archer->state == State::DRAWING_BOW; }, 60 * 60));
    // Starting the error at 180 makes the check below fail if no target was ever seen while he
    // drew.
    float raised = 0.0f, pulled = 0.0f, yawError = 180.0f;
    // The condition doubles as a recorder: it runs on every frame of the draw and keeps the
    // highest raise and pull, so the checks do not depend on which frame the peaks fall in.
    ASSERT_TRUE(StepUntil([&] {
        raised = std::max(raised, figure->raise());
        pulled = std::max(pulled, figure->pull());
        if (auto* target = archer->arrowTarget.get()) {
            // The direction is turned into the archer's own space before it is measured, because
            // it is compared with the figure's yaw, which is relative to him.
            const Vector3 d = archer->transform().InverseTransformDirection(target->transform().position() -
                                                                            figure->transform().position());
            // Yaw is 0 along z and grows towards x, so a target at d = (1, 0, 1) gives 45 degrees.
            // The value is overwritten each frame, so the aim at the end of the draw is what
            // counts.
            yawError = std::abs(std::atan2(d.x, d.z) * math::kRad2Deg - figure->yaw());
        }
        return archer->state != State::DRAWING_BOW;
    }, 60 * 20));
    EXPECT_GT(raised, 0.95f);
    EXPECT_GT(pulled, 0.9f);
    EXPECT_LT(yawError, 3.0f) << "aims along the shot";
    ASSERT_EQ(archer->state, State::WAITING_FOR_ARROW_TO_HIT);
    // Three frames are 0.05 s: long enough for the string to be let go, too short for the bow to
    // come down.
    for (int i = 0; i < 3; ++i) engine.Step(1.0f / 60.0f);
    EXPECT_LT(figure->pull(), 0.5f) << "the string hand lets go at once";
    EXPECT_GT(figure->raise(), 0.9f) << "the bow stays up a moment";
    for (int i = 0; i < 90; ++i) engine.Step(1.0f / 60.0f);
    // After 1.5 s he may already be drawing for the next shot, with the bow rightly up again, so
    // the check applies only if he is not.
    if (archer->state != State::DRAWING_BOW) {
        EXPECT_LT(figure->raise(), 0.5f) << "and comes down";
    }
}

struct EffectCase {
    const char* name;
    Vector3 normal;
    float minSpeed;     // m/s the fastest particle leaves at, at least
    float maxSeconds;   // of game time, slowed while a shot is watched: the effect is over within this
};

// GoogleTest finds this function by the argument's type and prints the case by name instead of as
// raw bytes.
void PrintTo(const EffectCase& c, std::ostream* os) { *os << c.name; }

// Inherits the running duel from DuelLooks, so the effects are the ones the game itself has set
// up, and adds the kind of impact as a parameter.
class ImpactEffects : public DuelLooks, public ::testing::WithParamInterface<EffectCase> {};

TEST_P(ImpactEffects, AnEffectPlaysAtTheHitLeavesTheSurfaceAndSwitchesOffWithoutNewObjects) {
    const EffectCase& c = GetParam();
    Transform* found = engine.Find("ManagerObjects")->transform().Find(c.name);
    ASSERT_NE(found, nullptr);
    GameObject* effect = &found->gameObject();
    EXPECT_FALSE(effect->activeSelf());
    // Counted before the first play, to compare with after the last one.
    const size_t objects = engine.objectCount();
    const auto systems = effect->GetComponentsInChildren<ParticleSystem>(true);
    ASSERT_FALSE(systems.empty());
    RaycastHit hit;
    // Made a unit vector, as the cases give rough directions and a real hit's normal has length 1.
    hit.normal = math::Normalized(c.normal);
    // Three plays at different points show that the same effect object can be used again after it
    // has switched itself off.
    for (int play = 0; play < 3; ++play) {
        hit.point = Vector3(float(play), 0.6f, 12.0f);
        // The particles are there as soon as this returns: they are examined below before any
        // frame is stepped, while they are still at the hit point.
        shooting::ArrowControls::PlayEffect(effect, hit);
        EXPECT_TRUE(effect->activeInHierarchy());
        int emitted = 0;
        float fastest = 0.0f, awayFromSurface = 0.0f;
        for (ParticleSystem* p : systems) {
            emitted += p->particleCount();
            // Capacity equal to the maximum means that the list never has to grow while playing.
            // It is checked again on every frame below.
            EXPECT_EQ(p->particles().capacity(), size_t(p->maxParticles)) << "reserved once, at the start";
            for (const Particle& q : p->particles()) {
                EXPECT_LT(math::Distance(q.position, hit.point), 0.05f);
                fastest = std::max(fastest, math::Magnitude(q.velocity));
                // The sum over all particles must be positive, so single ones may fly along the
                // surface or slightly into it as long as the burst as a whole leaves it.
                awayFromSurface += math::Dot(q.velocity, hit.normal);
            }
        }
        EXPECT_GT(emitted, 20);
        EXPECT_GT(fastest, c.minSpeed);
        EXPECT_GT(awayFromSurface, 0.0f) << "the burst leaves the surface";
        int frames = 0;
        // The effect ends by switching itself off. The limit of 600 frames stops the loop if it
        // does not, and the next check then fails.
        while (effect->activeSelf() && frames < 600) {
            engine.Step(1.0f / 60.0f);
            ++frames;
            for (ParticleSystem* p : systems) EXPECT_EQ(p->particles().capacity(), size_t(p->maxParticles));
        }
        EXPECT_FALSE(effect->activeSelf()) << "switched off when played out";
        // Frames are turned into seconds: the 0.8 s for MetalHit allow 48 frames.
        EXPECT_LE(float(frames) / 60.0f, c.maxSeconds);
        EXPECT_GT(frames, 5) << "shows for a few frames at least";
        for (ParticleSystem* p : systems) EXPECT_EQ(p->particleCount(), 0);
    }
    // Two extra objects are tolerated, as the duel goes on meanwhile. A copy for each of the three
    // plays would add at least three and fail.
    EXPECT_LE(engine.objectCount(), objects + 2) << "the effect is moved, not copied";
}

// The last argument names each run after its effect, so a failure shows WoodHit, not an index.
// GoogleTest needs these names to be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Kinds, ImpactEffects,
                         ::testing::Values(EffectCase{"WoodHit", {0.2f, 0.1f, -1.0f}, 2.5f, 2.5f},
                                           EffectCase{"WaterSplash", {0.0f, 1.0f, 0.0f}, 3.0f, 2.5f},
                                           EffectCase{"MetalHit", {-0.3f, 0.2f, -1.0f}, 5.0f, 0.8f}),
                         [](const ::testing::TestParamInfo<EffectCase>& kind) { return std::string(kind.param.name); });

}  // namespace
}  // namespace fw::test
