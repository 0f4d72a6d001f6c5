#pragma once
// Keeps the floating score texts in the air and sends them into the score bar at the end of a stage.

#include <functional>

#include "platform/Component.h"
#include "platform/Routine.h"

namespace fw::targets {

// Stand-in: the floating texts themselves are still to come.
class ScoreTextManager : public Component {
public:
    void ClearAllScoreTextsImmediately() {}
    // onComplete once every text in the air has reached the bar.
    void SendAllScoreTextsToIngameMenu(std::function<void()> onComplete);

private:
    Routine WaitForTexts(std::function<void()> onComplete);
};

}  // namespace fw::targets
