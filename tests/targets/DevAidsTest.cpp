// The development aids: the frame-rate text, and the panel of buttons that switch scene objects on
// and off (the fog coming on when the fog rings go off).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ScriptedInput.h"
#include "platform/null/NullRenderBackend.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/ScreenText.h"
#include "targets/FpsScript.h"
#include "targets/ToggleButton.h"
#include "targets/Toggler.h"

namespace fw::targets::test {
namespace {

TEST(FpsScriptTest, ShowsTheMeanFrameRateOfEachHalfSecondInMagentaWithTwoDecimals) {
    // Rates whose frames are of different length, to show that the text follows measured time and
    // not a fixed number of frames.
    struct Case {
        float frameTime;
        const char* shown;
    } const cases[] = {{1.0f / 60.0f, "60.00 FPS"}, {1.0f / 30.0f, "30.00 FPS"}, {1.0f / 24.0f, "24.00 FPS"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        // A new engine for each case, so no time or frames from the last one count towards the
        // first half second.
        Engine engine;
        GameObject* g = engine.CreateGameObject("FPS");
        auto* text = g->AddComponent<ScreenText>();
        auto* fps = g->AddComponent<FpsScript>();
        // At 24 frames a second this makes 11 steps, 0.458 s. The second loop adds 3, reaching
        // 0.583 s: past the first half second and short of the next.
        for (int i = 0; i * c.frameTime < 0.45f; ++i) engine.Step(c.frameTime);
        EXPECT_EQ(text->text, "");  // not before the first half second is over
        for (int i = 0; i * c.frameTime < 0.1f; ++i) engine.Step(c.frameTime);
        EXPECT_EQ(text->text, c.shown);
        EXPECT_EQ(text->color, Color(1.0f, 0.0f, 1.0f, 1.0f));
        EXPECT_NEAR(fps->shownFps, 1.0f / c.frameTime, 0.01f);
    }
}

TEST(FpsScriptTest, WithoutAScreenTextItSaysSoAndSwitchesItselfOff) {
    Engine engine;
    // Capturing starts before the step, because the script looks for its text and complains during
    // that first frame.
    LogCapture log;
    auto* fps = engine.CreateGameObject("Stray")->AddComponent<FpsScript>();
    engine.Step(1.0f / 60.0f);
    EXPECT_EQ(log.Count(LogLevel::Error, "needs a screen text"), 1);
    EXPECT_FALSE(fps->enabled());
}

class TogglerTest : public ::testing::Test {
protected:
    TogglerTest() {
        render = engine.AddSystem(std::make_unique<RenderSystem>(std::make_unique<NullRenderBackend>(), 1000, 500));
        input = engine.AddSystem(std::make_unique<ScriptedInput>(engine.input()));
        // The toggler makes its buttons from this template by name, so it has to be registered
        // before the panel starts.
        engine.RegisterTemplate(Toggler::kButtonTemplate, [](Engine& e) {
            GameObject* g = e.CreateGameObject("ToggleButton");
            g->AddComponent<ScreenText>();
            g->AddComponent<ToggleButton>();
            return g;
        });
        GameObject* panel = engine.CreateGameObject("Toggler");
        // The panel stays off while its list is filled, so the toggler cannot start with an empty
        // or partial list.
        panel->SetActive(false);
        toggler = panel->AddComponent<Toggler>();
        for (const char* name : {"Trees", "Water", "FogRings"}) {
            objects.push_back(engine.CreateGameObject(name));
            toggler->objectsToToggle.emplace_back(objects.back());
        }
        panel->SetActive(true);
        // The first step lets the toggler make its buttons, which then need a frame of their own.
        Step();
        Step();  // the buttons start
        // The buttons are children in the order of the objects, so one index fits both lists: 0
        // Trees, 1 Water, 2 FogRings.
        for (int i = 0; i < panel->transform().childCount(); ++i) {
            buttons.push_back(&panel->transform().GetChild(i)->gameObject());
        }
    }
    void Step() { engine.Step(1.0f / 60.0f); }
    ScreenText* TextOf(int i) { return buttons[size_t(i)]->GetComponent<ScreenText>(); }
    // Finger down and finger up get a frame each, so the buttons see a whole touch and the next
    // Tap begins as a new one.
    void Tap(const Vector2& at) {
        input->FingerDown(0, at);
        Step();
        input->FingerUp(0);
        Step();
    }

    Engine engine;
    RenderSystem* render = nullptr;
    ScriptedInput* input = nullptr;
    Toggler* toggler = nullptr;
    std::vector<GameObject*> objects;
    std::vector<GameObject*> buttons;
};

TEST_F(TogglerTest, MakesAButtonPerObjectInTwoColumnsDownTheScreen) {
    ASSERT_EQ(buttons.size(), 3u);
    // On this screen of 1000 by 500, y grows upwards. The second button goes 550 to the right, and
    // the third returns to the first column, 40 lower.
    const Vector2 places[] = {{50, 450}, {600, 450}, {50, 410}};
    for (int i = 0; i < 3; ++i) {
        ScreenText* text = TextOf(i);
        ASSERT_TRUE(text);
        EXPECT_NEAR(text->position.x, places[i].x, 1e-3f);
        EXPECT_NEAR(text->position.y, places[i].y, 1e-3f);
        // The plus sign marks an object that is switched on. A tap changes it to a minus.
        EXPECT_EQ(text->text, "+\t" + objects[size_t(i)]->name());
    }
}

TEST_F(TogglerTest, ATouchOnAButtonSwitchesItsObjectAndATouchBesideItDoesNot) {
    ScreenText* water = TextOf(1);
    const TextLayoutResult& layout = water->Layout();
    // Without a font the text has no width and there would be nothing to touch, so the test stops
    // here with the reason.
    ASSERT_GT(layout.max.x - layout.min.x, 0.0f) << "no font to lay the text out with";
    // The layout's corners are relative to the text's position, so half their sum is the middle of
    // the label. The point is a copy and stays put when the label changes.
    const Vector2 onIt = water->position + 0.5f * (layout.min + layout.max);
    Tap(onIt);
    EXPECT_FALSE(objects[1]->activeSelf());
    EXPECT_EQ(water->text, "-\tWater");
    EXPECT_TRUE(objects[0]->activeSelf());
    Tap(onIt + Vector2(0.0f, 200.0f));  // well above it
    // Still off: had the touch above counted, the water would have come back on.
    EXPECT_FALSE(objects[1]->activeSelf());
    Tap(onIt);
    EXPECT_TRUE(objects[1]->activeSelf());
    EXPECT_EQ(water->text, "+\tWater");
}

TEST_F(TogglerTest, SwitchingTheFogRingsOffTurnsTheScenesFogOnAndBack) {
    ScreenText* rings = TextOf(2);
    const TextLayoutResult& layout = rings->Layout();
    const Vector2 onIt = rings->position + 0.5f * (layout.min + layout.max);
    // Set to a known state first, so that fog found on after the tap can only come from the
    // button.
    render->lighting().fog = false;
    Tap(onIt);
    EXPECT_FALSE(objects[2]->activeSelf());
    EXPECT_TRUE(render->lighting().fog);
    Tap(onIt);
    EXPECT_TRUE(objects[2]->activeSelf());
    // The fog runs opposite to the rings, so the second tap brings back the rings and takes the
    // fog away.
    EXPECT_FALSE(render->lighting().fog);
}

}  // namespace
}  // namespace fw::targets::test
