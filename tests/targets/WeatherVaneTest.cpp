// The weather vane's rooster swinging in the wind like a damped spring: where it settles, how often it
// passes the middle (and creaks), and what it does with no wind at all.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "TargetScene.h"
#include "platform/audio/AudioSource.h"
#include "targets/WeatherVane.h"

namespace fw::targets::test {
namespace {

struct SwingCase {
    const char* name;
    float startAngle, startSpeed;  // degrees, degrees per second
    float wind;                    // signed strength
    float settlesAt;               // degrees after a minute
    int passes;                    // through the middle on the way
};

class WeatherVaneSwing : public ::testing::TestWithParam<SwingCase> {};

TEST_P(WeatherVaneSwing, SettlesAtTheWindsHeadingPassingTheMiddleAsOftenAsItSwingsThrough) {
    const SwingCase& c = GetParam();
    Engine engine;
    auto* vane = engine.CreateGameObject("WeatherVane")->AddComponent<WeatherVane>();
    vane->angle = c.startAngle;
    vane->angleSpeed = c.startSpeed;
    int passes = 0;
    for (int i = 0; i < 60 * 60; ++i) passes += vane->Swing(c.wind, 1.0f / 60.0f) ? 1 : 0;
    EXPECT_NEAR(vane->angle, c.settlesAt, 0.5f);
    EXPECT_NEAR(vane->angleSpeed, 0.0f, 0.05f);
    EXPECT_EQ(passes, c.passes);
}

INSTANTIATE_TEST_SUITE_P(
    Winds, WeatherVaneSwing,
    ::testing::Values(
        // A wind above zero turns it from 0° round to 180°, once past the middle.
        SwingCase{"WindTurnsItRound", 0.0f, 0.0f, 2.0f, 180.0f, 1},
        // The wind changes sign: back from 180° to 0°.
        SwingCase{"WindChangesSign", 180.0f, 0.0f, -2.0f, 0.0f, 1},
        // A strong wind overshoots, but its swings back stay on the far side of the middle.
        SwingCase{"StrongWindOvershoots", 0.0f, 0.0f, 20.0f, 180.0f, 1},
        // Pushed back and forth across the middle by a strong wind from the far side.
        SwingCase{"SwungAcrossByItsOwnMotion", 150.0f, -300.0f, 2.0f, 180.0f, 2},
        // No wind: it swings out the motion it had and rests where friction stops it (each 60th of a
        // second takes a 40th of the speed, before the step it moves).
        SwingCase{"NoWindCoastsToRest", 30.0f, 100.0f, 0.0f, 30.0f + 100.0f * (1.0f - 1.5f / 60.0f) / 1.5f, 1},
        SwingCase{"NoWindNoMotion", 40.0f, 0.0f, 0.0f, 40.0f, 0}),
    [](const auto& param) { return std::string(param.param.name); });

// The component in a stage: it reads the stage's wind, turns its rooster and cups, and creaks as the
// rooster passes the middle.
class WeatherVaneTest : public TargetScene {
protected:
    WeatherVaneTest() {
        GameObject* g = engine.CreateGameObject("WeatherVane");
        arrow = engine.CreateGameObject("RoosterArrow", &g->transform());
        auto* audio = arrow->AddComponent<AudioSource>();
        audio->SetClip(AudioClip::FromSamples("Creak", std::vector<float>(22050, 0.0f), 1, 44100));
        creak = arrow->AddComponent<core::SoundSource>();
        cups = engine.CreateGameObject("Cups", &g->transform());
        vane = g->AddComponent<WeatherVane>();
    }
    GameObject* arrow = nullptr;
    GameObject* cups = nullptr;
    core::SoundSource* creak = nullptr;
    WeatherVane* vane = nullptr;
};

TEST_F(WeatherVaneTest, TurnsTheRoosterWithTheStagesWindAndCreaksOnceAsItPassesTheMiddle) {
    gameManager->windStrength = 3.0f;
    bool creaked = false, creakedBeforeMiddle = false;
    for (int i = 0; i < 600; ++i) {
        Step();
        if (creak->IsPlaying()) {
            creaked = true;
            if (vane->angle < 80.0f) creakedBeforeMiddle = true;
        }
    }
    EXPECT_TRUE(creaked);
    EXPECT_FALSE(creakedBeforeMiddle);
    EXPECT_LT(math::Angle(arrow->transform().localRotation(), math::AngleAxis(vane->angle, math::kUp)), 0.01f);
    EXPECT_NEAR(vane->angle, 180.0f, 5.0f);
    // The cups turned the other way about their own vertical, by the wind's strength.
    const float turned = math::SignedAngle(math::kRight, cups->transform().localRotation() * math::kRight, math::kUp);
    EXPECT_NEAR(turned, -std::fmod(3.0f * 600.0f / 60.0f, 360.0f), 0.5f);
    // Calm after the wind: no more creaks once the sound has played out.
    gameManager->windStrength = 0.0f;
    StepSeconds(1.0f);
    EXPECT_FALSE(creak->IsPlaying());
}

}  // namespace
}  // namespace fw::targets::test
