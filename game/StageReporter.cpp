/*
 * Turns game events into text lines and quit requests. Start subscribes to the game manager and
 * the level catalogue; after that the work happens in their callbacks, and the count of ended
 * stages is kept here between them.
 */
#include "game/StageReporter.h"

#include "core/ConfigurationManager.h"
#include "core/LevelsManager.h"
#include "core/Singletons.h"
#include "platform/Engine.h"

namespace fw::game {

std::string StageReporter::Line(const core::StageResult& r) {
    return "stage " + std::string(core::LevelName(r.level)) + " " + std::string(core::StageName(r.stage)) +
           ": player " + std::to_string(r.playerScore) + ", opponent " + std::to_string(r.opponentScore) + ", " +
           (r.won ? "won" : "lost");
}

std::string StageReporter::GameOverLine(int32_t totalScore) {
    return "game over: total score " + std::to_string(totalScore);
}

void StageReporter::Start() {
    // A manager that doesn't exist yet is passed over for good, since nothing here subscribes
    // later.
    if (core::GameManager* game = core::Singletons::gameManager()) {
        ended_ = game->OnStageEnded.Subscribe([this](const core::StageResult& r) { OnStageEnded(r); });
    }
    if (core::LevelsManager* levels = core::Singletons::levelsManager()) {
        creditsStarted_ = levels->OnCreditsStarted.Subscribe([this] {
            if (report) report(GameOverLine(core::ConfigurationManager::Instance().GetTotalScore()));
        });
        creditsEnded_ = levels->OnCreditsEnded.Subscribe([this] {
            if (quitAfterCredits) engine().device().RequestQuit();
        });
    }
}

void StageReporter::OnStageEnded(const core::StageResult& result) {
    ++endedStages_;
    if (report) report(Line(result));
    // The count has already gone up, so with quitAfterStages at 3 the third ended stage asks to
    // quit, after its line is reported.
    if (quitAfterStages > 0 && endedStages_ >= quitAfterStages) engine().device().RequestQuit();
}

}  // namespace fw::game
