// The bot at the bow in a window plays exactly as it does headless, whatever the controls: the
// window's input (its simulated tilt, the mouse standing in for fingers) keeps out of its way.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../TempFolder.h"
#include "core/ConfigurationManager.h"
#include "game/Duel.h"
#include "platform/Engine.h"
#include "platform/Random.h"
#include "platform/null/NullRenderBackend.h"
#include "platform/render/RenderSystem.h"
#include "platform/sdl/SdlInput.h"
#include "SettingsFolder.h"

namespace fw {
namespace {

// One autoplayed stage of Wilbur's, stepped at 1/60 s; with `window`, the input a desktop window
// gives the game (no touch screen, the keys' simulated tilt) under the given controls.
std::vector<std::string> PlayStage(int stage, bool window, ControlScheme controls) {
    test::TempFolder folder;
    test::UseSettingsIn(folder.path());
    Random::Seed(3);
    std::vector<std::string> lines;
    {
        Engine engine;
        engine.AddSystem(std::make_unique<RenderSystem>(std::make_unique<NullRenderBackend>()));
        if (window) {
            engine.AddSystem(std::make_unique<SdlInput>(engine.input()));
            engine.input().SetTouchSupported(false);
            engine.input().SetControlScheme(controls);
        }
        game::StartDuel(engine, {.level = core::Level::Wilbur,
                                 .stage = stage,
                                 .autoplay = true,
                                 .quitAfterStages = 1,
                                 .report = [&](const std::string& line) { lines.push_back(line); }});
        for (int i = 0; i < 60 * 240 && !engine.device().quitRequested(); ++i) engine.Step(1.0f / 60.0f);
    }
    core::ConfigurationManager::Reset();
    return lines;
}

TEST(SdlAutoplay, TheBotPlaysAStageInAWindowExactlyAsHeadlessWhateverTheControls) {
    // Stage Two's boards stand to the sides: the bot must tilt the view to reach them.
    const std::vector<std::string> headless = PlayStage(2, false, ControlScheme::Auto);
    ASSERT_EQ(headless.size(), 1u) << "the stage ended";
    EXPECT_EQ(headless[0].find("player 0,"), std::string::npos) << headless[0] << ": the bot scores";
    const struct {
        const char* name;
        ControlScheme controls;
    } cases[] = {{"auto (mouse on a desktop)", ControlScheme::Auto},
                 {"mouse", ControlScheme::Mouse},
                 {"touch", ControlScheme::Touch}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PlayStage(2, true, c.controls), headless);
    }
}

}  // namespace
}  // namespace fw
