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

namespace fw::game {

namespace {

void PlayFrames(const std::string& dataFolder, uint64_t seed, const BotSkill& skill, int maxStages, float maxSeconds,
                WholeGameOutcome& out) {
    constexpr float kFrame = 1.0f / 60.0f;
    Engine engine;
    Options options;
    options.headless = true;
    options.dataDir = dataFolder;
    options.seed = seed;
    if (!ApplyStartupOptions(engine, options)) return;
    engine.AddSystem(std::make_unique<RenderSystem>(std::make_unique<NullRenderBackend>(), options.width, options.height));
    engine.AddSystem(std::make_unique<AudioSystem>(AudioOptions{.output = AudioOutput::Silent}));
    DuelSetup setup;  // no level: the game's first screen, as a person starts it
    setup.autoplay = true;
    setup.botSkill = skill;
    setup.report = [&out](const std::string& line) {
        if (line.starts_with("stage ")) out.stages.push_back(line);
    };
    StartDuel(engine, setup);
    Subscription credits;
    for (; out.gameSeconds < maxSeconds && int(out.stages.size()) < maxStages && !out.reachedCredits;
         out.gameSeconds += kFrame) {
        if (core::LevelsManager* levels = core::Singletons::levelsManager(); levels && !credits.attached()) {
            credits = levels->OnCreditsStarted.Subscribe([&out] { out.reachedCredits = true; });
        }
        engine.Step(kFrame);
    }
    out.total = core::ConfigurationManager::Instance().GetTotalScore();
}

}  // namespace

WholeGameOutcome PlayWholeGame(const std::string& dataFolder, uint64_t seed, const BotSkill& skill, int maxStages,
                               float maxSeconds) {
    WholeGameOutcome out;
    PlayFrames(dataFolder, seed, skill, maxStages, maxSeconds, out);
    // The store's last saves run on its writer's thread and it holds the folder's lock: it ends here,
    // its writes on disk, so that the caller may remove the folder.
    core::ConfigurationManager::Reset();
    return out;
}

}  // namespace fw::game
