// The in-game bar on its own: its template with only the pause and quit menus beside it, and a bar
// without parts.
#include <gtest/gtest.h>

#include "TempFolder.h"
#include "core/ConfigurationManager.h"
#include "core/SoundSource.h"
#include "game/IngameBarTemplates.h"
#include "menus/IngameFullMenu.h"
#include "menus/PauseMenu.h"
#include "menus/QuitYesNoMenu.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/null/NullRenderBackend.h"
#include "platform/render/RenderSystem.h"
#include "targets/OpponentWidget.h"
#include "SettingsFolder.h"

namespace fw::test {
namespace {

using menus::IngameMenu;

// Tests the in-game bar with little around it, stepping the engine frame by frame and checking the
// bar's state after each slide. The fixture registers the templates and makes the pause and quit
// menus first, so that a bar made from its template can find them as it wakes. The configuration
// is shared, so each test points it at a temporary folder and resets it before that folder goes.
// The last test uses a bare bar with none of the template's parts.
constexpr float kFrame = 1.0f / 60.0f;

class IngameMenuAlone : public ::testing::Test {
protected:
    IngameMenuAlone() {
        UseSettingsIn(folder.path());
        engine.AddSystem(std::make_unique<RenderSystem>(std::make_unique<NullRenderBackend>()));
        game::RegisterIngameBarTemplates(engine);
        GameObject* menus = engine.CreateGameObject("Menus", &engine.CreateGameObject("ManagerObjects")->transform());
        pause = engine.CreateGameObject("PauseMenu", &menus->transform())->AddComponent<menus::PauseMenu>();
        quit = engine.CreateGameObject("QuitYesNoMenu", &menus->transform())->AddComponent<menus::QuitYesNoMenu>();
    }
    // A destructor's body runs before the members are destroyed, so the reset happens while the
    // settings folder still exists.
    ~IngameMenuAlone() override { core::ConfigurationManager::Reset(); }
    void Seconds(float s) {
        // The added half rounds to the nearest frame. Without it a product that comes out just
        // under 6 would be cut to 5 frames.
        for (int i = 0; i < int(s * 60.0f + 0.5f); ++i) engine.Step(kFrame);
    }

    TempFolder folder;
    Engine engine;
    menus::PauseMenu* pause = nullptr;
    menus::QuitYesNoMenu* quit = nullptr;
};

TEST_F(IngameMenuAlone, WakingPutsThePauseAndQuitMenusAwayAndAQuitFromThePauseMenuLeavesTheBarDown) {
    auto* bar = engine.Instantiate(game::kIngameFullMenuTemplate)->GetComponent<menus::IngameFullMenu>();
    engine.Step(kFrame);
    EXPECT_FALSE(pause->gameObject().activeSelf());
    EXPECT_FALSE(quit->gameObject().activeSelf());
    EXPECT_EQ(bar->pauseMenu.get(), pause);
    ASSERT_NE(bar->buttonPressSound.get(), nullptr);
    ASSERT_NE(bar->slideInSound.get(), nullptr);
    ASSERT_NE(bar->slideOutSound.get(), nullptr);
    ASSERT_NE(bar->opponentWidget.get(), nullptr);

    bar->Show(false, {});  // no stage flow here: straight up
    // A tenth of a second, six frames, is added so that rounding in the summed time cannot leave
    // the slide unfinished.
    Seconds(IngameMenu::kSlideInDuration + 0.1f);
    ASSERT_EQ(bar->state(), IngameMenu::State::Shown);
    bar->OnPauseButtonPressed();
    Seconds(IngameMenu::kSlideOutDuration + 0.1f);
    ASSERT_EQ(bar->state(), IngameMenu::State::Hidden);
    EXPECT_EQ(pause->menuParent(), bar);

    // The pause menu leaves for the main menu: the bar only lets go of it.
    bar->OnChildMenuQuit();
    EXPECT_EQ(pause->menuParent(), nullptr);
    EXPECT_EQ(bar->childMenu.get(), nullptr);
    // Time enough for a rise to begin if one had been started: still Hidden means that quitting
    // does not bring the bar back.
    Seconds(0.5f);
    EXPECT_EQ(bar->state(), IngameMenu::State::Hidden);
}

TEST_F(IngameMenuAlone, AHideDuringTheRiseTakesTheBarAwayAtOnceOrSlidesItBackFromWhereItIs) {
    auto* bar = engine.Instantiate(game::kIngameFullMenuTemplate)->GetComponent<menus::IngameFullMenu>();
    engine.Step(kFrame);
    for (bool immediately : {true, false}) {
        SCOPED_TRACE(immediately ? "immediately" : "sliding");
        // The second round uses the same bar, which the first has left inactive, so SlideIn must
        // also bring it back to life.
        bar->SlideIn({});
        Seconds(0.5f);
        ASSERT_EQ(bar->state(), IngameMenu::State::SlidingIn);
        const float partway = bar->menuSliderTransform->transform().localPosition().y;
        bar->Hide(immediately);
        engine.Step(kFrame);
        const float now = bar->menuSliderTransform->transform().localPosition().y;
        if (immediately) {
            EXPECT_EQ(bar->state(), IngameMenu::State::Hidden);
            EXPECT_FLOAT_EQ(now, bar->hiddenPosition.y);
            EXPECT_FALSE(bar->gameObject().activeSelf());
        } else {
            EXPECT_EQ(bar->state(), IngameMenu::State::SlidingOut);
            // One frame after the call the bar is no higher than before and not yet at the bottom:
            // it turns round where it is, without a jump to either end.
            EXPECT_LE(now, partway);
            EXPECT_GT(now, bar->hiddenPosition.y);
        }
        // Longer than the rise had left, so a rise still running would have ended in Shown by now.
        Seconds(IngameMenu::kSlideInDuration + 0.1f);
        EXPECT_EQ(bar->state(), IngameMenu::State::Hidden) << "the stopped rise does not finish later";
    }
}

TEST(IngameMenuWithoutParts, TouchesAreNotTakenAndTheMissingCameraIsToldOnce) {
    TempFolder folder;
    UseSettingsIn(folder.path());
    {
        // The inner block ends the engine before the configuration is reset and the folder goes.
        Engine engine;
        auto* bar = engine.CreateGameObject("IngameMenu")->AddComponent<IngameMenu>();
        engine.Step(kFrame);
        LogCapture log;
        // Two touches tell the messages apart: the missing camera is reported once, the missing
        // manager at each touch.
        EXPECT_FALSE(bar->ProcessTouchBegan(0, {10, 10}));
        EXPECT_FALSE(bar->ProcessTouchBegan(1, {20, 20}));
        EXPECT_EQ(log.Count("IngameMenu.ProcessTouchBegan: menuCamera is null"), 1);
        EXPECT_EQ(log.Count("IngameMenu.ProcessTouchBegan: Singletons.guiManager is null"), 2);
        bool shown = false;
        bar->Show(false, [&] { shown = true; });  // nothing to slide: in at once
        EXPECT_TRUE(shown);
        EXPECT_EQ(bar->state(), IngameMenu::State::Shown);
    }
    core::ConfigurationManager::Reset();
}

}  // namespace
}  // namespace fw::test
