/*
 * Assembles a playable game in an engine from a DuelSetup: physics, the persistent scene, the
 * level to start in, the optional bot and aids, and the reporter that is handed back. The start
 * level is written into the scene's LevelsManager, so the scene must be built before it, and all
 * of this belongs before the first frame.
 */
#include "game/Duel.h"

#include <memory>

#include "core/ConfigurationManager.h"
#include "core/LevelsManager.h"
#include "game/AutoplayBot.h"
#include "game/DevAids.h"
#include "game/PersistentScene.h"
#include "game/StageReporter.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ScriptedInput.h"
#include "platform/physics/Physics.h"

namespace fw::game {

core::Stage StartStage(core::Level level) {
    return core::ConfigurationManager::Instance().GetIsUnlocked(level, core::Stage::Two) ? core::Stage::Two
                                                                                        : core::Stage::One;
}

Ref<StageReporter> StartDuel(Engine& engine, const DuelSetup& setup) {
    Physics::Attach(engine);
    if (setup.autoplay) {
        // The bot plays with touches, in a window as headless, whatever the controls would be; the
        // scene reads which controls apply when it wakes, so the bot's input comes first.
        if (!engine.GetSystem<ScriptedInput>()) engine.AddSystem(std::make_unique<ScriptedInput>(engine.input()));
        engine.input().SetControlScheme(ControlScheme::Touch);
    }
    BuildPersistentScene(engine);
    if (setup.level) {
        // A stage other than 1 or 2, such as the default 0 or a 3, falls through to StartStage and
        // its look at the unlocked stages.
        const core::Stage stage = setup.stage == 1   ? core::Stage::One
                                  : setup.stage == 2 ? core::Stage::Two
                                                     : StartStage(*setup.level);
        // Without the object or its component the chosen level is dropped silently and the rest of
        // the setup goes on.
        if (GameObject* levelsObject = engine.Find("LevelsManager")) {
            if (auto* levels = levelsObject->GetComponent<core::LevelsManager>()) {
                levels->startLevel = {*setup.level, stage};
            }
        }
    }
    if (setup.autoplay) engine.CreateGameObject("AutoplayBot")->AddComponent<AutoplayBot>();
    if (setup.devAids) AddDevAids(engine);
    GameObject* reporterObject = engine.CreateGameObject("StageReporter");
    auto* reporter = reporterObject->AddComponent<StageReporter>();
    reporter->report = setup.report;
    reporter->quitAfterStages = setup.quitAfterStages;
    reporter->quitAfterCredits = setup.quitAfterCredits;
    return reporter;
}

}  // namespace fw::game
