/*
 * Plays one stage with the bot, without picture or sound, and reports what happened. PlayStage
 * times the whole run and PlayFrames steps a fresh engine at a fixed 1/60 s until it asks to quit
 * or a cap is reached. The score comes from the stage-ended event, while the board counts and
 * arrows are read after the loop. An outcome whose event never came keeps ended as it started.
 */
#include "tools/balance/StageRun.h"

#include <chrono>
#include <memory>

#include "core/ConfigurationManager.h"
#include "core/GameManager.h"
#include "core/Singletons.h"
#include "game/AutoplayBot.h"
#include "game/BoardTally.h"
#include "game/CommandLine.h"
#include "game/Duel.h"
#include "game/Startup.h"
#include "platform/Engine.h"
#include "platform/audio/AudioSystem.h"
#include "platform/null/NullRenderBackend.h"
#include "platform/render/RenderSystem.h"
#include "tests/TempFolder.h"

namespace fw::balance {

namespace {

// Fills out as it goes, so a run that is cut short still returns the time and counts gathered so
// far. If the startup options are refused, out is left untouched.
void PlayFrames(const StageRun& run, const std::filesystem::path& dataFolder, StageOutcome& out) {
    constexpr float kFrame = 1.0f / 60.0f;
    Engine engine;
    game::Options options;
    options.headless = true;
    options.dataDir = dataFolder.string();
    options.seed = run.seed;
    if (!game::ApplyStartupOptions(engine, options)) return;
    engine.AddSystem(std::make_unique<RenderSystem>(std::make_unique<NullRenderBackend>(), options.width, options.height));
    engine.AddSystem(std::make_unique<AudioSystem>(AudioOptions{.output = AudioOutput::Silent}));
    game::DuelSetup setup;
    setup.level = run.level;
    setup.stage = run.stage == core::Stage::One ? 1 : 2;
    setup.autoplay = true;
    setup.quitAfterStages = 1;
    setup.botSkill = run.skill;
    game::StartDuel(engine, setup);

    game::BoardTally tally;
    // Declared after the engine, so it is destroyed before it. The callback writes to out, which
    // belongs to the caller and outlives both.
    Subscription ended;
    // Loading, the first-time questions and the stage, with room to spare.
    const int frameCap = int((kStageCapSeconds + 120.0f) / kFrame);
    for (int frame = 0; frame < frameCap && !engine.device().quitRequested(); ++frame) {
        core::GameManager* game = core::Singletons::gameManager();
        // The game manager may not exist in the first frames, so each frame tries again until the
        // subscription is attached.
        if (game && !ended.attached()) {
            ended = game->OnStageEnded.Subscribe([&out](const core::StageResult& r) {
                out.ended = true;
                out.player = r.playerScore;
                out.opponent = r.opponentScore;
                out.won = r.won;
            });
        }
        // Sampled before the step, so the step in which the stage ends still counts towards its
        // wall time, while the loading steps before it do not.
        const bool playing = game && game->isStageActive();
        const auto before = std::chrono::steady_clock::now();
        engine.Step(kFrame);
        if (playing) out.stageWallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - before).count();
        if (game && game->isStageActive()) {
            out.gameSeconds += kFrame;
            tally.Watch();
            // Limits the stage's own game time; frameCap also covers a run that never gets as far
            // as a stage.
            if (out.gameSeconds > kStageCapSeconds) break;
        }
    }
    out.boards = tally.seen();
    out.killed = tally.destroyed();
    out.escaped = tally.escaped();
    // Without a bot in the scene, arrows keeps its initial value.
    if (auto* bot = engine.FindObjectOfType<game::AutoplayBot>()) out.arrows = bot->shots;
}

}  // namespace

// The folder lives until the inner call has returned, so it is removed after the settings store
// has let go of it.
StageOutcome PlayStage(const StageRun& run) {
    test::TempFolder folder;  // every stage from a fresh data folder: the first-time questions come too
    return PlayStage(run, folder.path());
}

StageOutcome PlayStage(const StageRun& run, const std::filesystem::path& dataFolder) {
    const auto start = std::chrono::steady_clock::now();
    StageOutcome out;
    PlayFrames(run, dataFolder, out);
    // The store saved the stage's end on its writer's thread and still holds the folder's lock: it ends
    // here, after the engine and before the caller removes the folder, once its writes are on disk.
    core::ConfigurationManager::Reset();
    // Covers startup, loading and the final save too, unlike stageWallSeconds, which adds up only
    // steps begun during play.
    out.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return out;
}

}  // namespace fw::balance
