// Wall time of a stage played headless by the bot on one core, frame stepping at 1/60 s without the
// clock, as the campaign tool (tools/balance) plays its hundreds: every stage of every opponent once
// at the default skill, each from a fresh data folder. Prints per stage the seconds of its own frames
// and of the whole run (start-up, loading and the first-time questions included), then the means.
// The aim: well under a second a stage.
#include <algorithm>
#include <cstdio>
#include <string>

#include "platform/Log.h"
#include "tools/balance/StageRun.h"

int main() {
    fw::Log::SetStderrLevel(fw::LogLevel::Error);
    double stageSeconds = 0.0, runSeconds = 0.0, worst = 0.0;
    int stages = 0;
    for (fw::core::Level level : fw::core::kOpponentLevels) {
        for (fw::core::Stage stage : fw::core::kAllStages) {
            const fw::balance::StageOutcome o = fw::balance::PlayStage({.level = level, .stage = stage, .seed = 1});
            std::printf("%s %s: %.0f s of play in %.3f s (the run %.2f s)%s\n", std::string(LevelName(level)).c_str(),
                        std::string(StageName(stage)).c_str(), double(o.gameSeconds), o.stageWallSeconds, o.wallSeconds,
                        o.ended ? "" : ", not ended");
            stageSeconds += o.stageWallSeconds;
            runSeconds += o.wallSeconds;
            worst = std::max(worst, o.stageWallSeconds);
            ++stages;
        }
    }
    std::printf("headless stage: mean %.3f s of frames (worst %.3f s), mean run %.2f s\n", stageSeconds / stages, worst,
                runSeconds / stages);
    return 0;
}
