#pragma once
// A duel (against Wilbur unless a test asks for another), stage One unless it asks for Two, drawn by
// the GL picture fixture, over a fresh settings store in a temporary folder.

#include <functional>
#include <utility>

#include "GlPictureFixture.h"
#include "TempFolder.h"
#include "core/ConfigurationManager.h"
#include "game/Duel.h"
#include "platform/Random.h"
#include "SettingsFolder.h"

namespace fw::testing {

class DuelPictureFixture : public GlPictureFixture {
protected:
    DuelPictureFixture() { DrawOnlyWhatIsLookedAt(); }
    // prepare may set the store up before the duel reads it (first-time questions, settings).
    void StartWilburDuel(bool autoplay, const std::function<void(core::ConfigurationManager&)>& prepare = {}) {
        StartDuel(core::Level::Wilbur, autoplay, prepare);
    }
    // A duel in any level, stage One unless said; without the bot the first-time questions count as answered.
    void StartDuel(core::Level level, bool autoplay, const std::function<void(core::ConfigurationManager&)>& prepare = {},
                   int stage = 1) {
        if (prepare || autoplay) {
            PrepareStore(prepare);
        } else {
            PrepareStore(AnswerFirstTimeMenus);
        }
        game::StartDuel(*engine, {.level = level, .stage = stage, .autoplay = autoplay});
    }
    // The game from its first screen, as the program starts it without --level.
    void StartGame(const std::function<void(core::ConfigurationManager&)>& prepare = {}) {
        PrepareStore(prepare);
        game::StartDuel(*engine, {});
    }
    // Marks the first-time questions answered, so that the stage starts at once without the bot.
    static void AnswerFirstTimeMenus(core::ConfigurationManager& c) {
        c.SetHasShownTutorial(true);
        c.SetAskedHandedness(true);
        c.SetHasShownKeepTargetUpTip(true);
        c.SetHasShownFingerControlTip(true);
    }
    void PrepareStore(const std::function<void(core::ConfigurationManager&)>& prepare) {
        test::UseSettingsIn(folder.path());
        if (prepare) prepare(core::ConfigurationManager::Instance());
        Random::Seed(7);
    }
    void TearDown() override {
        GlPictureFixture::TearDown();
        core::ConfigurationManager::Reset();
    }

    fw::test::TempFolder folder;
};

}  // namespace fw::testing
