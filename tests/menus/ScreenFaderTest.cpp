// Screen fades: every camera fader driven together, one completion, eases and restarts.
#include <cmath>

#include <gtest/gtest.h>

#include "menus/ScreenFader.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/null/NullRenderBackend.h"
#include "platform/render/RenderSystem.h"

namespace fw::test {
namespace {

using menus::CameraFader;
using menus::ScreenFader;

// Steps an engine by hand and checks what a ScreenFader and the CameraFader on each camera do:
// their alphas, states and completions. The fixture makes the cameras first and the screen fader
// last; a test then starts a fade, runs frames and reads the result. Most fades go through
// `fader`, which drives the cameras together, while a few calls go straight to one entry of
// `faders` to set up or disturb a single camera. Completions add to the shared count `done`, so
// one that came twice fails a test just as one that never came.
class Fades : public ::testing::Test {
protected:
    explicit Fades(int cameras = 2) {
        engine.AddSystem(std::make_unique<RenderSystem>(std::make_unique<NullRenderBackend>()));
        CreationBatch batch(engine);
        for (int i = 0; i < cameras; ++i) {
            GameObject* camera = engine.CreateGameObject("Camera " + std::to_string(i));
            camera->AddComponent<Camera>();
            faders.push_back(camera->AddComponent<CameraFader>());
        }
        fader = engine.CreateGameObject("ScreenFader")->AddComponent<ScreenFader>();
    }
    void Frames(int n) {
        // The step is fixed, so fade lengths convert to frames: a fade of 0.5 seconds takes 30 of
        // them, one of 1.0 second takes 60.
        for (int i = 0; i < n; ++i) engine.Step(1.0f / 60.0f);
    }
    Camera& CameraOf(int i) { return *faders[size_t(i)]->GetComponent<Camera>(); }

    Engine engine;
    std::vector<CameraFader*> faders;
    ScreenFader* fader = nullptr;
    int done = 0;
    std::function<void()> onDone = [this] { ++done; };
};

TEST_F(Fades, CameraFadersStartClearAndDrawNothing) {
    ASSERT_EQ(fader->cameraFaders().size(), 2u);
    EXPECT_EQ(fader->state(), ScreenFader::State::FadedIn);
    for (CameraFader* f : faders) {
        EXPECT_FLOAT_EQ(f->alpha(), 0.0f);
        EXPECT_FALSE(f->drawsQuad());
        EXPECT_FLOAT_EQ(f->GetComponent<Camera>()->fadeColor.a, 0.0f);
    }
}

TEST_F(Fades, FadingOutWhileDarkCompletesAtOnceWithoutTouchingTheCameras) {
    fader->SetToDark();
    EXPECT_EQ(fader->state(), ScreenFader::State::FadedOut);
    faders[0]->SetAlpha(0.7f);  // someone else's doing: the fader must not touch it
    fader->FadeOut(0.3f, onDone);
    // No frame has run since FadeOut, so the completion must have come from within the call
    // itself.
    EXPECT_EQ(done, 1);
    EXPECT_FLOAT_EQ(faders[0]->alpha(), 0.7f);
    EXPECT_FALSE(faders[0]->isFading());
}

// One camera switched off mid-fade: it finishes at once, and the completion comes once, after the
// other camera has finished as well.
TEST_F(Fades, ACameraSwitchedOffMidFadeFinishesAtOnceAndNeverHoldsTheScreenDark) {
    struct Case {
        const char* what;
        bool out;
        std::function<void(GameObject&)> switchOff;
    };
    const Case cases[] = {
        {"fading out, its object switched off", true, [](GameObject& g) { g.SetActive(false); }},
        {"fading in, its object switched off", false, [](GameObject& g) { g.SetActive(false); }},
        {"fading in, the fader switched off", false, [](GameObject& g) { g.GetComponent<CameraFader>()->SetEnabled(false); }},
    };
    // The cases share one fixture, so each resets `done` and ends with both cameras working again.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        done = 0;
        if (c.out) {
            // Clears the screen first, whatever an earlier case left: a FadeOut on a dark screen
            // completes at once and would leave no fade to interrupt.
            fader->FadeIn(0.0f, {});
            Frames(2);
            fader->FadeOut(0.5f, onDone);
        } else {
            fader->SetToDark();
            fader->FadeIn(0.5f, onDone);
        }
        // Ten of the fade's 30 frames, so both cameras are well under way but far from done.
        Frames(10);
        c.switchOff(faders[1]->gameObject());
        EXPECT_FLOAT_EQ(faders[1]->alpha(), c.out ? 1.0f : 0.0f) << "at the fade's goal at once";
        EXPECT_FALSE(faders[1]->isFading());
        Frames(1);
        EXPECT_EQ(done, 0) << "the other camera is still fading";
        EXPECT_EQ(fader->pendingCount(), 1u);
        // With the 11 frames before, this makes 41, enough for the other camera's 30-frame fade to
        // end.
        Frames(30);
        EXPECT_EQ(done, 1) << "the other camera finished, and the switched-off one did not hold it up";
        EXPECT_EQ(fader->state(), c.out ? ScreenFader::State::FadedOut : ScreenFader::State::FadedIn);
        // Switched on again it shows the state the screen is in, and fades with the others.
        faders[1]->gameObject().SetActive(true);
        faders[1]->SetEnabled(true);
        EXPECT_FLOAT_EQ(faders[1]->alpha(), faders[0]->alpha());
    }
    done = 0;
    fader->FadeOut(0.5f, onDone);
    Frames(40);
    EXPECT_EQ(done, 1);
    EXPECT_FLOAT_EQ(faders[1]->alpha(), 1.0f);
}

TEST_F(Fades, ACameraSwitchedOffAndOnBeforeTheNextFrameStillReportsOnce) {
    fader->FadeOut(0.5f, onDone);
    Frames(5);
    faders[1]->gameObject().SetActive(false);
    faders[1]->gameObject().SetActive(true);
    Frames(40);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(fader->state(), ScreenFader::State::FadedOut);
}

TEST_F(Fades, FadeInFromDarkEasesOutAndFadeOutFromTheCurrentAlphaEasesIn) {
    fader->SetToDark();
    fader->FadeIn(1.0f, onDone);
    Frames(30);
    // Halfway through, the sine ease gives 1 - sin(45 degrees), about 0.29; a linear fade would
    // still be at 0.5.
    EXPECT_NEAR(faders[0]->alpha(), 1.0f - std::sin(0.5f * 3.14159265f / 2.0f), 0.01f);
    Frames(31);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(fader->state(), ScreenFader::State::FadedIn);
    EXPECT_FLOAT_EQ(faders[0]->alpha(), 0.0f);
    EXPECT_FALSE(faders[0]->drawsQuad());

    faders[0]->SetAlpha(0.4f);
    faders[0]->FadeOut(1.0f, {});
    Frames(30);
    // The ease covers only the 0.6 left above the starting alpha: 0.4 + 0.6 * 0.29 is about 0.58,
    // where a linear fade would reach 0.7.
    EXPECT_NEAR(faders[0]->alpha(), 0.4f + 0.6f * (1.0f - std::cos(0.5f * 3.14159265f / 2.0f)), 0.01f);
    EXPECT_TRUE(faders[0]->drawsQuad());
}

TEST_F(Fades, ANewFadeReplacesARunningOneWhoseCompletionNeverComes) {
    int first = 0;
    fader->FadeOut(1.0f, [&] { ++first; });
    Frames(30);
    const float halfway = faders[0]->alpha();
    fader->FadeIn(0.5f, onDone);
    EXPECT_FLOAT_EQ(faders[0]->alpha(), 1.0f);  // a fade-in first jumps to dark
    EXPECT_GT(halfway, 0.0f);
    // Long enough for both: the new fade needs 30 frames, and the replaced one had 30 left, so its
    // completion would have come by now.
    Frames(60);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(fader->state(), ScreenFader::State::FadedIn);
}

TEST_F(Fades, ADestroyedCameraFaderNoLongerHoldsUpTheFade) {
    fader->FadeOut(0.5f, onDone);
    faders[1]->gameObject().SetActive(false);
    engine.Destroy(&faders[1]->gameObject());
    Frames(40);
    EXPECT_EQ(done, 1);
}

class NoCameras : public Fades {
protected:
    NoCameras() : Fades(0) {}
};

TEST_F(NoCameras, FadesCompleteAtOnce) {
    fader->FadeOut(0.3f, onDone);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(fader->state(), ScreenFader::State::FadedOut);
    fader->FadeIn(1.0f, onDone);
    EXPECT_EQ(done, 2);
}

}  // namespace
}  // namespace fw::test
