#pragma once
// Tells every ended stage as one line ("stage Wilbur One: player 245, opponent 180, won") and the end
// of the game when the credits begin ("game over: total score 1234"); asks the program to end once a
// given number of stages have ended, or once the credits have run.

#include <functional>
#include <string>

#include "core/GameManager.h"
#include "platform/Component.h"
#include "platform/Event.h"

namespace fw::game {

class StageReporter final : public Component {
public:
    static std::string Line(const core::StageResult& result);
    static std::string GameOverLine(int32_t totalScore);

    void Start() override;  // listens to the game manager and the level catalogue

    std::function<void(const std::string&)> report;  // gets each line, without its newline
    int quitAfterStages = 0;                         // 0: never ask to quit for the stages
    bool quitAfterCredits = false;                   // ask to quit when the credits have run
    int endedStages() const { return endedStages_; }

private:
    void OnStageEnded(const core::StageResult& result);

    Subscription ended_, creditsStarted_, creditsEnded_;
    int endedStages_ = 0;
};

}  // namespace fw::game
