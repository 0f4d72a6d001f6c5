#include "game/WholeGameRun.h"

#include <memory>

#include "core/ConfigurationManager.h"
#include "core/LevelsManager.h"
#include "core/Singletons.h"
#include "game/CommandLine.h"
#include "game/Duel.h"
#include "game/Startup.h"
#include "platform/Engine.h"
#include "platform/audio/AudioSystem.h"
#include "platform/null/NullRenderBackend.h"
#include "platform/render/RenderSystem.h"
#include "targets/BackgroundPlane.h"

namespace fw::game {

WholeGameOutcome PlayWholeGame(const std::string& dataFolder, uint64_t seed, const BotSkill& skill, int maxStages,
                               float maxSeconds) {
    constexpr float kFrame = 1.0f / 60.0f;
    WholeGameOutcome out;
    Engine engine;
    Options options;
    options.headless = true;
    options.dataDir = dataFolder;
    options.seed = seed;
    if (!ApplyStartupOptions(engine, options)) return out;
    engine.AddSystem(std::make_unique<RenderSystem>(std::make_unique<NullRenderBackend>(), options.width, options.height));
    engine.AddSystem(std::make_unique<AudioSystem>(AudioOptions{.output = AudioOutput::Silent}));
    DuelSetup setup;
    setup.level = core::Level::Wilbur;
    setup.stage = 1;
    setup.autoplay = true;
    setup.botSkill = skill;
    setup.report = [&out](const std::string& line) { out.stages.push_back(line); };
    StartDuel(engine, setup);
    for (; out.gameSeconds < maxSeconds && int(out.stages.size()) < maxStages; out.gameSeconds += kFrame) {
        engine.Step(kFrame);
        const core::LevelsManager* levels = core::Singletons::levelsManager();
        const targets::BackgroundPlane* plane = levels ? levels->backgroundPlane.get() : nullptr;
        if (plane && plane->showingCredits) {
            out.reachedCredits = true;
            break;
        }
    }
    out.total = core::ConfigurationManager::Instance().GetTotalHighscore();
    return out;
}

}  // namespace fw::game
