// The development aids in a duel: the frame rate shows, and the panel lists the parts of the range in
// view, made afresh when another range loads.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../TempFolder.h"
#include "core/ConfigurationManager.h"
#include "core/GameManager.h"
#include "core/LevelsManager.h"
#include "core/Singletons.h"
#include "game/Duel.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/null/NullRenderBackend.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/ScreenText.h"
#include "targets/ToggleButton.h"
#include "SettingsFolder.h"

namespace fw::test {
namespace {

// Starts a real duel and follows the panel from its buttons to the objects they switch. The engine
// has its own block, so it is gone before the configuration is reset.
TEST(DevAidsTest, ShowTheFrameRateAndAButtonForEveryPartOfTheRangeInView) {
    TempFolder folder;
    UseSettingsIn(folder.path());
    {
        Engine engine;
        engine.AddSystem(std::make_unique<RenderSystem>(std::make_unique<NullRenderBackend>()));
        game::StartDuel(engine, {.level = core::Level::Wilbur, .stage = 1, .autoplay = true, .devAids = true});
        // Waits at most 600 frames, 10 s of game time, for the stage. The manager may not exist in
        // the first frames, hence the null test.
        for (int i = 0; i < 60 * 10; ++i) {
            const core::GameManager* game = core::Singletons::gameManager();
            if (game && game->isStageActive()) break;
            engine.Step(1.0f / 60.0f);
        }
        // One more second of play, so that the frame rate text has frames to measure before it is
        // read.
        for (int i = 0; i < 60; ++i) engine.Step(1.0f / 60.0f);
        GameObject* aids = engine.Find("DevAids");
        ASSERT_TRUE(aids);
        Transform* fps = aids->transform().Find("FPS Text");
        ASSERT_TRUE(fps);
        // The steps are exactly 1/60 s long, so the text can be compared as a whole; a rate taken
        // from real time would vary.
        EXPECT_EQ(fps->gameObject().GetComponent<ScreenText>()->text, "60.00 FPS");
        Transform* panel = aids->transform().Find("Toggler");
        ASSERT_TRUE(panel);
        GameObject* range = engine.Find("WilburRange");
        ASSERT_TRUE(range);
        // One button for each direct child of the range. This is fatal on a mismatch, because the
        // loop below takes the panel's children to be those buttons.
        ASSERT_EQ(panel->childCount(), range->transform().childCount());
        // Stays -1 if no button belongs to the trees, which the assertion after the loop catches
        // before the index is used.
        int trees = -1;
        for (int i = 0; i < panel->childCount(); ++i) {
            auto* button = panel->GetChild(i)->gameObject().GetComponent<targets::ToggleButton>();
            ASSERT_TRUE(button && button->objectToToggle);
            if (button->objectToToggle->name() == "Trees") trees = i;
        }
        ASSERT_GE(trees, 0);
        auto* button = panel->GetChild(trees)->gameObject().GetComponent<targets::ToggleButton>();
        // Calls the button's action directly, so no tap has to be placed on the screen.
        button->Toggle();
        EXPECT_FALSE(button->objectToToggle->activeSelf());
        // The label changes together with the object: a leading minus marks a part that is
        // switched off.
        EXPECT_EQ(panel->GetChild(trees)->gameObject().GetComponent<ScreenText>()->text, "-\tTrees");
    }
    core::ConfigurationManager::Reset();
}

}  // namespace
}  // namespace fw::test
