// The HUD: notifications with their modes, the controls freeze, stored state, blinds and black fade.
#include <gtest/gtest.h>

#include <algorithm>

#include "menus/GUIManager.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/null/NullRenderBackend.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Texture.h"

namespace fw::test {
namespace {

using menus::GUIManager;
using Mode = GUIManager::NotificationMode;
using Status = GUIManager::NotificationStatus;

// Builds a small HUD on an 800 by 600 screen with a null renderer and drives it by stepping the
// engine, so that times are counted in frames. The constructor makes the text, its shadow, the
// bars and the FPS text first and adds GUIManager last, when the objects it works with are there.
// Tests then call GUIManager and read the outcome from the texts, the notification status and the
// finished counter, which onFinished raises. That callback points into the fixture and is valid
// only as long as the fixture lives.
class Hud : public ::testing::Test {
protected:
    Hud() {
        engine.AddSystem(std::make_unique<RenderSystem>(std::make_unique<NullRenderBackend>(), 800, 600));
        CreationBatch batch(engine);
        GameObject* hud = engine.CreateGameObject("GUIManager");
        hud->AddComponent<menus::ScreenFadeToBlack>();
        GameObject* textObject = engine.CreateGameObject("NotificationText", &hud->transform());
        text = textObject->AddComponent<ScreenText>();
        // Half the width and seven tenths of the height. The screen size test expects these shares
        // to hold, with the shadow 2 to the right and 2 lower.
        text->position = {400.0f, 420.0f};
        text->color = Color(1.0f, 0.8f, 0.2f, 1.0f);
        shadow =
            engine.CreateGameObject("NotificationText Shadow", &textObject->transform())->AddComponent<ScreenText>();
        shadow->position = {402.0f, 418.0f};
        // Half the text's alpha, so a text faded to 0.5 is expected to have a shadow at 0.25.
        shadow->color = Color(0.0f, 0.0f, 0.0f, 0.5f);
        for (const char* name : {"Bar_Upper", "Bar_Lower"}) {
            GameObject* bar = engine.CreateGameObject(name, &hud->transform());
            bar->AddComponent<ScreenImage>();
            bar->SetActive(false);
        }
        engine.CreateGameObject("FPS", &hud->transform())->AddComponent<ScreenText>();
        gui = hud->AddComponent<GUIManager>();
    }
    void Frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) engine.Step(dt);
    }
    // The renderer draws this text, and not fully transparent.
    bool Drawn(const ScreenText* t) const {
        const auto& drawn = RenderSystem::Of(engine)->screenTexts();
        return t->color.a > 0.0f && std::find(drawn.begin(), drawn.end(), t) != drawn.end();
    }

    Engine engine;
    ScreenText* text = nullptr;
    ScreenText* shadow = nullptr;
    GUIManager* gui = nullptr;
    int finished = 0;
    std::function<void()> onFinished = [this] { ++finished; };
};

TEST_F(Hud, StartsHiddenWithTouchControls) {
    EXPECT_FALSE(text->gameObject().activeSelf());
    // The constructor made an object of this name, so the failed lookup shows that the setup has
    // put it away.
    EXPECT_FALSE(engine.Find("FPS"));
    EXPECT_FALSE(gui->useEditorControls);
    // Five percent of the screen height: 0.05 * 600 = 30.
    EXPECT_FLOAT_EQ(gui->blindsHeight, 30.0f);
    EXPECT_FALSE(gui->screenFadeToBlack->enabled());
}

TEST_F(Hud, AFadeInOutMessageIsInForTwoSecondsShownForThreeAndOutForTwo) {
    gui->ShowMessage("Hello", 3.0f, 0.0f, Mode::FadeInOut, core::Layers::Layer::PlayerBow, onFinished);
    EXPECT_TRUE(text->gameObject().activeSelf());
    EXPECT_EQ(text->text, "Hello");
    EXPECT_EQ(shadow->text, "Hello");
    EXPECT_EQ(text->gameObject().layer(), 8);
    EXPECT_EQ(gui->notificationStatus(), Status::MovingIn);
    Frames(60);
    EXPECT_NEAR(text->color.a, 0.5f, 0.01f);
    EXPECT_NEAR(shadow->color.a, 0.25f, 0.01f);
    // Each stretch ends at least a frame away from a change, so rounding in the summed time cannot
    // tip the result: 121 frames are 2.02 s, 299 are 4.98 s, 303 are 5.05 s, 418 are 6.97 s and
    // 424 are 7.07 s.
    Frames(61);
    EXPECT_EQ(gui->notificationStatus(), Status::Showing);
    EXPECT_FLOAT_EQ(text->color.a, 1.0f);
    EXPECT_FLOAT_EQ(text->color.r, 1.0f);
    Frames(178);  // 5 s in all
    EXPECT_EQ(gui->notificationStatus(), Status::Showing);
    Frames(4);
    EXPECT_EQ(gui->notificationStatus(), Status::MovingOut);
    Frames(115);
    EXPECT_EQ(finished, 0);
    Frames(6);  // 7 s in all
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(gui->notificationStatus(), Status::Nothing);
    EXPECT_FALSE(text->enabled());
    EXPECT_FLOAT_EQ(text->color.a, 0.0f);
}

TEST_F(Hud, HideGUIRemovesTheMessageForGoodWithoutItsCompletion) {
    gui->ShowMessage("Hint", 3.0f, 0.0f, Mode::FadeInOut, core::Layers::Layer::Default, onFinished);
    Frames(150);
    gui->HideGUI();  // a touch
    EXPECT_EQ(gui->notificationStatus(), Status::Nothing);
    EXPECT_FALSE(text->gameObject().activeSelf());
    EXPECT_FALSE(Drawn(text));
    // The bow is put away: the texts are there again, but the hidden hint does not come back.
    gui->ShowGUI();
    EXPECT_TRUE(text->gameObject().activeSelf());
    // Ten seconds are more than the whole message of 7 s takes, so a hint that was merely paused
    // would have called its completion by the end.
    Frames(600);
    EXPECT_FALSE(Drawn(text));
    EXPECT_FALSE(Drawn(shadow));
    EXPECT_EQ(finished, 0);
    // The next message shows as usual.
    gui->ShowMessage("Next", 3.0f, 0.0f, Mode::FadeOut, core::Layers::Layer::Default, onFinished);
    // No frame runs between the call and this check: a message in FadeOut mode is visible from the
    // start.
    EXPECT_TRUE(Drawn(text));
}

TEST_F(Hud, ANotificationKeepsItsPlaceAndSizeOnEveryScreen) {
    gui->ShowMessage("Your challenge begins!", 3.0f, 0.0f, Mode::FadeInOut, core::Layers::Layer::Default, onFinished);
    EXPECT_EQ(text->position, Vector2(400.0f, 420.0f));
    // Taken at 800 by 600, whose shorter side is the measure for the sizes below: 900 / 600 gives
    // 1.5, 600 / 600 gives 1, and 150 / 600 gives 0.25 before the width is considered.
    const float size = text->fontSize;
    // The window grows: the text stays at the same share of the screen, as large for its size.
    RenderSystem::Of(engine)->SetScreenSize(1200, 900);
    Frames(1);
    EXPECT_NEAR(text->position.x, 600.0f, 0.01f);
    EXPECT_NEAR(text->position.y, 630.0f, 0.01f);
    // 402 / 800 of 1200 is 603: the shadow's distance grows with the screen, from 2 to 3.
    EXPECT_NEAR(shadow->position.x, 603.0f, 0.01f);
    EXPECT_NEAR(text->fontSize, size * 1.5f, 1e-3f);
    // A phone held upright: the text is as large as across, unless that would not fit the width.
    RenderSystem::Of(engine)->SetScreenSize(600, 800);
    Frames(1);
    EXPECT_NEAR(text->fontSize, size, 1e-3f);
    RenderSystem::Of(engine)->SetScreenSize(150, 600);
    Frames(1);
    const TextLayoutResult& layout = text->Layout();
    // Only an upper bound, since fitting the text into 0.9 * 150 = 135 may make it smaller still.
    EXPECT_LT(text->fontSize, size * 0.25f + 1e-3f);
    EXPECT_LE(layout.max.x - layout.min.x, 0.9f * 150.0f + 0.01f) << "it fits the width";
    EXPECT_FLOAT_EQ(shadow->fontSize, text->fontSize);
    EXPECT_NEAR(text->position.x, 75.0f, 0.01f);
}

TEST_F(Hud, ALongFrameShortensTheRestByTwoHundredthsOnly) {
    gui->ShowMessage("Now", 3.0f, 0.0f, Mode::FadeOut, core::Layers::Layer::Default, onFinished);
    EXPECT_EQ(gui->notificationStatus(), Status::Showing);
    EXPECT_FLOAT_EQ(text->color.a, 1.0f);
    // However long the step, it takes 0.02 s off the rest: 3 - 0.02 = 2.98. Frames of 1/60 s,
    // about 0.017, lie below that, so the other tests can count their frames in full.
    engine.Step(0.5f);
    EXPECT_NEAR(gui->notificationRestDuration(), 2.98f, 1e-5f);
}

TEST_F(Hud, AMessageWithoutDurationStaysUntilHidden) {
    gui->ShowMessage("Stay", 0.0f, 0.0f, Mode::FadeOut, core::Layers::Layer::Default, onFinished);
    // A duration of 0 means no end rather than an end at once: after 15 s the message still
    // stands.
    Frames(900);
    EXPECT_EQ(gui->notificationStatus(), Status::Showing);
    EXPECT_EQ(finished, 0);
}

TEST_F(Hud, AMovingMessageRisesFromOneScreenBelowAfterItsDelay) {
    gui->ShowMessage("Up", 1.0f, 0.5f, Mode::Movement, core::Layers::Layer::Default, onFinished);
    // The start is lower by the screen height of 600, which puts the text at -180. The shadow is
    // moved by the same amount, so the two rise together.
    EXPECT_NEAR(text->position.y, 420.0f - 600.0f, 0.01f);
    EXPECT_NEAR(shadow->position.y, 418.0f - 600.0f, 0.01f);
    EXPECT_NEAR(text->position.x, 400.0f, 0.01f);
    Frames(30);  // the delay
    EXPECT_NEAR(text->position.y, 420.0f - 600.0f, 0.01f);
    Frames(60);
    // One second into a rise of two, the text is half way. A frame moves it 600 / 120 = 5 on
    // average, so the tolerance of 6 allows for being one frame off.
    EXPECT_NEAR(text->position.y, 420.0f - 300.0f, 6.0f);
    Frames(62);
    EXPECT_NEAR(text->position.y, 420.0f, 0.01f);
    EXPECT_FLOAT_EQ(text->color.a, 1.0f);  // moving leaves the colour alone
}

TEST_F(Hud, ANewMessageReplacesTheCurrentOne) {
    int firstDone = 0;
    gui->ShowMessage("First", 1.0f, 0.0f, Mode::FadeInOut, core::Layers::Layer::Default, [&] { ++firstDone; });
    Frames(150);
    gui->ShowMessage("Second", 1.0f, 0.0f, Mode::FadeInOut, core::Layers::Layer::Default, onFinished);
    EXPECT_EQ(gui->notificationStatus(), Status::MovingIn);
    // The second message needs 2 + 1 + 2 = 5 s and gets 6.7 s. The first would have ended by then
    // too, so its count of 0 shows that its callback was dropped.
    Frames(400);
    EXPECT_EQ(firstDone, 0);
    EXPECT_EQ(finished, 1);
}

TEST_F(Hud, AnUnknownModeIsLoggedAndLeavesTheText) {
    LogCapture log;
    const Color before = text->color;
    gui->ShowMessage("Odd", 1.0f, 0.0f, Mode(7), core::Layers::Layer::Default, onFinished);
    EXPECT_GE(log.Count("Unknown notification mode: 7"), 1);
    EXPECT_EQ(text->color, before);
}

TEST_F(Hud, FreezingTwiceSendsTheEventOnce) {
    std::vector<GUIManager::GUIManagerEvent> events;
    Subscription s = gui->onGuiManagerEvent.Subscribe([&](GUIManager::GUIManagerEvent e) { events.push_back(e); });
    gui->FreezeControls();
    gui->FreezeControls();
    gui->UnfreezeControls();
    gui->UnfreezeControls();
    // Stops the test if the count is off, because the next lines index both entries.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0], GUIManager::GUIManagerEvent::FreezeControls);
    EXPECT_EQ(events[1], GUIManager::GUIManagerEvent::UnfreezeControls);
}

TEST_F(Hud, RestoringUnfreezesOnlyControlsThatWereNotFrozenBefore) {
    int unfreezes = 0;
    Subscription s = gui->onGuiManagerEvent.Subscribe(
        [&](GUIManager::GUIManagerEvent e) { unfreezes += e == GUIManager::GUIManagerEvent::UnfreezeControls; });
    // The state is stored while the controls are free, so restoring undoes the freeze and sends
    // one event.
    gui->StoreState();
    gui->FreezeControls();
    gui->RestoreState();
    EXPECT_FALSE(gui->areControlsFrozen());
    EXPECT_EQ(unfreezes, 1);

    // Now the freeze comes before the store and belongs to the saved state: restoring must leave
    // it alone and send nothing, so the count stays at 1.
    gui->FreezeControls();
    gui->StoreState();
    gui->RestoreState();
    EXPECT_TRUE(gui->areControlsFrozen());
    EXPECT_EQ(unfreezes, 1);

    // A HUD that was active when stored comes back.
    gui->gameObject().SetActive(false);
    // No new StoreState comes before this call. The state saved above serves a second time, so a
    // restore must not use it up.
    gui->RestoreState();
    EXPECT_TRUE(gui->gameObject().activeSelf());
}

TEST_F(Hud, TheBlindsSlideInToFivePercentAndOut) {
    auto* upper = gui->barUpperGUITexture.get();
    auto* lower = gui->barLowerGUITexture.get();
    int done = 0;
    gui->ShowBlinds([&] { ++done; });
    EXPECT_TRUE(upper->gameObject().activeSelf());
    // y grows upwards: the upper bar starts just above the screen and the lower one just below it.
    // Each moves by its own height of 30, to 570 and to 0.
    EXPECT_FLOAT_EQ(upper->pixelRect.y, 600.0f);
    EXPECT_FLOAT_EQ(lower->pixelRect.y, -30.0f);
    Frames(37);
    EXPECT_EQ(done, 1);
    EXPECT_FLOAT_EQ(upper->pixelRect.y, 570.0f);
    EXPECT_FLOAT_EQ(upper->pixelRect.height, 30.0f);
    EXPECT_FLOAT_EQ(upper->pixelRect.width, 800.0f);
    EXPECT_FLOAT_EQ(lower->pixelRect.y, 0.0f);
    gui->HideBlinds([&] { ++done; });
    Frames(37);
    EXPECT_EQ(done, 2);
    EXPECT_FALSE(upper->gameObject().activeSelf());
    EXPECT_FALSE(lower->gameObject().activeSelf());
}

TEST_F(Hud, TheBlackFadeCoversEverythingAndSwitchesOffAfterFadingBack) {
    auto* fade = gui->screenFadeToBlack.get();
    // It draws the black picture of its resources, not a stand-in colour.
    ASSERT_NE(fade->blackTexture, nullptr) << "\"Black_16x16\" is missing";
    EXPECT_EQ(fade->image->texture, fade->blackTexture);
    EXPECT_EQ(fade->blackTexture->width(), 16);
    EXPECT_EQ(fade->blackTexture->height(), 16);
    const std::vector<uint8_t>& px = fade->blackTexture->pixels();
    ASSERT_EQ(px.size(), 16u * 16u * 4u);
    for (size_t i = 0; i < px.size(); i += 4) {
        // Three unsigned bytes add up to 0 only if each of them is 0.
        ASSERT_EQ(px[i] + px[i + 1] + px[i + 2], 0) << "black at byte " << i;
        ASSERT_EQ(px[i + 3], 255) << "opaque at byte " << i;
    }
    int done = 0;
    gui->FadeToBlack([&] { ++done; });
    EXPECT_TRUE(fade->enabled());
    EXPECT_TRUE(fade->image->enabled());
    // 45 frames are 0.75 s, half of a fade of 1.5 s; the 46 after them make 91, one frame past its
    // end.
    Frames(45);
    EXPECT_NEAR(fade->alpha(), 0.5f, 0.02f);
    Frames(46);
    EXPECT_EQ(done, 1);
    EXPECT_FLOAT_EQ(fade->image->color.a, 1.0f);
    EXPECT_FLOAT_EQ(fade->image->pixelRect.width, 800.0f);
    EXPECT_GT(fade->image->depth, 1000000);
    EXPECT_TRUE(fade->enabled());  // stays black
    gui->FadeFromBlack([&] { ++done; });
    // Fading back starts from full black, so the picture does not jump when the second fade takes
    // over from the first.
    EXPECT_FLOAT_EQ(fade->alpha(), 1.0f);
    Frames(91);
    EXPECT_EQ(done, 2);
    EXPECT_FALSE(fade->enabled());
    EXPECT_FALSE(fade->image->enabled());
}

}  // namespace
}  // namespace fw::test
