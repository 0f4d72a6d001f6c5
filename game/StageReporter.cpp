#include "game/StageReporter.h"

#include "core/Singletons.h"
#include "platform/Engine.h"

namespace fw::game {

std::string StageReporter::Line(const core::StageResult& r) {
    return "stage " + std::string(core::LevelName(r.level)) + " " + std::string(core::StageName(r.stage)) +
           ": player " + std::to_string(r.playerScore) + ", opponent " + std::to_string(r.opponentScore) + ", " +
           (r.won ? "won" : "lost");
}

void StageReporter::Start() {
    core::GameManager* game = core::Singletons::gameManager();
    if (!game) return;
    ended_ = game->OnStageEnded.Subscribe([this](const core::StageResult& r) { OnStageEnded(r); });
}

void StageReporter::OnStageEnded(const core::StageResult& result) {
    ++endedStages_;
    if (report) report(Line(result));
    if (quitAfterStages > 0 && endedStages_ >= quitAfterStages) engine().device().RequestQuit();
}

}  // namespace fw::game
