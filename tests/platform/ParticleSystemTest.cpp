/*
 * Runs a particle system through its calls and fixed engine steps, then reads back particle
 * counts, velocities, sizes and colours. Most tests share one system made by the fixture, and they
 * set its fields before Play or Emit because those calls create particles at once. Expected counts
 * follow from steps of 1/60 second, a lifetime of one second and emission lasting half a second.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/HeadlessRenderFixture.h"

namespace fw {
namespace {

class ParticleSystemTest : public test::HeadlessRenderTest {
protected:
    ParticleSystemTest() {
        ps->startLifetime = 1.0f;
        ps->duration = 0.5f;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step(1.0f / 60.0f);
    }
    // This initialiser runs before the constructor body, which therefore can already set fields
    // through ps. The pitch of -90 turns the object's +z straight up.
    ParticleSystem* ps = Make<ParticleSystem>("Sparks", {0, 1, 0}, {-90, 0, 0});
};

TEST_F(ParticleSystemTest, PlayEmitsTheBurstAndTheRateThenStopsAfterItsDuration) {
    ps->burst = 10;
    ps->rateOverTime = 60.0f;
    EXPECT_FALSE(ps->isPlaying());
    ps->Play();
    EXPECT_TRUE(ps->isPlaying());
    // The burst is out as soon as Play returns, before any engine step.
    EXPECT_EQ(ps->particleCount(), 10);
    Frames(30);  // half a second: the rate adds one per frame
    EXPECT_NEAR(ps->particleCount(), 40, 1);
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isPlaying()) << "still playing while particles live";
    // 91 frames in all, just over 1.5 seconds: the half second of emission plus a full lifetime
    // for the last particle.
    Frames(61);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
}

TEST_F(ParticleSystemTest, LoopingKeepsEmitting) {
    ps->loop = true;
    ps->rateOverTime = 30.0f;
    ps->Play();
    Frames(180);
    EXPECT_TRUE(ps->isEmitting());
    // Steady state: a lifetime's worth of the rate.
    EXPECT_NEAR(ps->particleCount(), 30, 2);
}

TEST_F(ParticleSystemTest, StopLetsParticlesFadeUnlessCleared) {
    ps->burst = 5;
    ps->Play();
    ps->Stop();
    // An explicit stop ends playing at once although five particles live on, unlike running out of
    // duration, where isPlaying holds until the last one dies.
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 5);
    Frames(10);
    EXPECT_EQ(ps->particleCount(), 5) << "alive particles keep moving after a stop";
    ps->Stop(true);
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleSystemTest, RestartClearsAndPlaysAgain) {
    ps->burst = 4;
    ps->Play();
    ps->Emit(3);
    EXPECT_EQ(ps->particleCount(), 7);
    // Both the burst of 4 and the 3 added by hand go, and a fresh burst of 4 comes out.
    ps->Restart();
    EXPECT_EQ(ps->particleCount(), 4);
    EXPECT_TRUE(ps->isPlaying());
}

TEST_F(ParticleSystemTest, EmitNeverExceedsTheMaximum) {
    ps->maxParticles = 8;
    ps->Emit(20);
    EXPECT_EQ(ps->particleCount(), 8);
    EXPECT_FALSE(ps->isPlaying()) << "emitting by hand does not start playing";
}

TEST_F(ParticleSystemTest, ParticlesLeaveAlongTheConeAndFallUnderGravity) {
    ps->coneAngle = 10.0f;
    ps->startSpeed = 5.0f;
    ps->speedRandomness = 0.0f;
    ps->gravityModifier = 1.0f;
    ps->Emit(50);
    for (const Particle& p : ps->particles()) {
        // The object's +z points up: every direction within 10 degrees of it.
        EXPECT_GT(p.velocity.y, 5.0f * std::cos(10.5f * math::kDeg2Rad));
        EXPECT_NEAR(glm::length(p.velocity), 5.0f, 1e-4f);
    }
    Frames(30);
    for (const Particle& p : ps->particles()) {
        // Start directions within 10 degrees differ in upward speed by at most 5 × (1 - cos 10),
        // about 0.08, and gravity takes the same from each.
        EXPECT_NEAR(p.velocity.y, ps->particles()[0].velocity.y, 0.1f);
        // Half a second of gravity removes about 4.9; the factor 0.49 leaves a little slack.
        EXPECT_LT(p.velocity.y, 5.0f - 9.81f * 0.49f);
        EXPECT_GT(p.position.y, 1.0f);
    }
}

TEST_F(ParticleSystemTest, AnInnerAngleEmitsARingAndRandomnessVariesLifetimeAndSize) {
    // Cone angles are measured from the object's +z, so 80 to 85 degrees from vertical is 10 to 5
    // above the horizon.
    ps->innerConeAngle = 80.0f;
    ps->coneAngle = 85.0f;
    ps->speedRandomness = 0.0f;
    ps->lifetimeRandomness = 0.5f;
    ps->sizeRandomness = 0.4f;
    ps->startSize = 1.0f;
    // Equal start and end sizes take age out of the size, leaving only the random part.
    ps->endSize = 1.0f;
    ps->Emit(100);
    float shortest = 1.0f, longest = 0.0f, smallest = 1.0f, largest = 0.0f;
    for (const Particle& p : ps->particles()) {
        // The object's +z points up: every particle leaves nearly flat, 5 to 10 degrees up.
        const float up = std::asin(p.velocity.y / glm::length(p.velocity)) * math::kRad2Deg;
        EXPECT_GT(up, 4.9f);
        EXPECT_LT(up, 10.1f);
        shortest = std::min(shortest, p.lifetime);
        longest = std::max(longest, p.lifetime);
        smallest = std::min(smallest, ps->SizeOf(p));
        largest = std::max(largest, ps->SizeOf(p));
    }
    // Randomness only shortens: 0.5 gives lifetimes from 0.5 to 1, and 0.4 gives sizes from 0.6 to
    // 1.
    EXPECT_GE(shortest, 0.5f);
    EXPECT_LE(longest, 1.0f);
    EXPECT_LT(shortest, 0.6f) << "lifetimes spread over the range";
    EXPECT_GE(smallest, 0.6f);
    EXPECT_LE(largest, 1.0f);
    EXPECT_GT(largest - smallest, 0.25f) << "sizes spread over the range";
}

TEST_F(ParticleSystemTest, SizeAndColourChangeOverLife) {
    ps->startSize = 1.0f;
    ps->endSize = 0.0f;
    ps->startColor = Color(1, 0, 0, 1);
    ps->endColor = Color(0, 0, 1, 0);
    Particle p;
    p.lifetime = 2.0f;
    p.age = 0.5f;
    // At age 0.5 of 2 seconds a quarter of the life is over, so the size has gone a quarter of the
    // way from 1 to 0.
    EXPECT_FLOAT_EQ(ps->SizeOf(p), 0.75f);
    Color c = ps->ColorOf(p);
    EXPECT_FLOAT_EQ(c.r, 0.75f);
    EXPECT_FLOAT_EQ(c.b, 0.25f);
    EXPECT_FLOAT_EQ(c.a, 0.75f);
}

TEST_F(ParticleSystemTest, ASeededSystemSpraysAlikeHoweverManyObjectsCameBeforeIt) {
    // Unseeded systems differ from one another; a seed gives the same spray to two systems that
    // were made at different points of a run.
    auto spray = [&](int objectsBefore, bool seeded) {
        for (int i = 0; i < objectsBefore; ++i) engine.CreateGameObject("Filler");
        auto* p = Make<ParticleSystem>("Spray", {0, 1, 0}, {-90, 0, 0});
        // The seed has to be set before Play, which draws the burst's random directions straight
        // away.
        if (seeded) p->SetRandomSeed(42);
        p->burst = 5;
        p->Play();
        std::vector<Vector3> v;
        for (const Particle& particle : p->particles()) v.push_back(particle.velocity);
        return v;
    };
    EXPECT_EQ(spray(0, true), spray(7, true));
    EXPECT_NE(spray(0, false), spray(7, false));
}

TEST_F(ParticleSystemTest, DisabledSystemLeavesTheRendererAndFreezes) {
    ps->burst = 3;
    ps->Play();
    ASSERT_EQ(render->particleSystems().size(), 1u);
    ps->gameObject().SetActive(false);
    EXPECT_TRUE(render->particleSystems().empty());
    // Two seconds is twice the lifetime, so particles that were still ageing would be gone by now.
    Frames(120);
    EXPECT_EQ(ps->particleCount(), 3) << "no update while inactive";
}

}  // namespace
}  // namespace fw
