#pragma once
// Tells every ended stage as one line ("stage Wilbur One: player 245, opponent 180, won") and asks
// the program to end once a given number of stages have ended.

#include <functional>
#include <string>

#include "core/GameManager.h"
#include "platform/Component.h"
#include "platform/Event.h"

namespace fw::game {

class StageReporter final : public Component {
public:
    static std::string Line(const core::StageResult& result);

    void Start() override;  // listens to the game manager

    std::function<void(const std::string&)> report;  // gets each line, without its newline
    int quitAfterStages = 0;                         // 0: never ask to quit
    int endedStages() const { return endedStages_; }

private:
    void OnStageEnded(const core::StageResult& result);

    Subscription ended_;
    int endedStages_ = 0;
};

}  // namespace fw::game
