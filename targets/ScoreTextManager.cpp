#include "targets/ScoreTextManager.h"

namespace fw::targets {

void ScoreTextManager::SendAllScoreTextsToIngameMenu(std::function<void()> onComplete) {
    StartRoutine(WaitForTexts(std::move(onComplete)));
}

Routine ScoreTextManager::WaitForTexts(std::function<void()> onComplete) {
    co_await NextFrame();
    if (onComplete) onComplete();
}

}  // namespace fw::targets
